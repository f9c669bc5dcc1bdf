#include "tests/support/TestSupport.h"

#include <QFile>

namespace rockpile::testing {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

QStringList DataText(const char* name)
{
    QStringList lines;
    for (const std::string& line : testdata::DataLines(name)) lines << QString::fromStdString(line);
    return lines;
}

}  // namespace rockpile::testing
