#pragma once
// Helpers shared by the Qt Test executables on QtCore alone (no display): files read
// whole, the expected texts of tests/data as Qt text, and a file-size limit
// (FileSizeLimit.h). The widget tests add WidgetTestSupport.h.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "io/ProjectInfo.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestData.h"

namespace rockpile::testing {

// The bytes of the file at `path`, or "<missing>" when it cannot be read.
QByteArray ReadAll(const QString& path);

// The lines of tests/data/`name`.
QStringList DataText(const char* name);

// A project with every member filled, for the title page of a book.
ProjectInfo SomeProject();

}  // namespace rockpile::testing
