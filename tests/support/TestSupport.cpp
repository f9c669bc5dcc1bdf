/*
 * Reads files whole, turns the expected-text lines of tests/data into Qt strings, and builds a
 * sample project with every member set.
 */
#include "tests/support/TestSupport.h"

#include <QFile>

namespace rockpile::testing {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file gives a marker instead of an error, so a comparison fails visibly.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

QStringList DataText(const char* name)
{
    QStringList lines;
    for (const std::string& line : testdata::DataLines(name)) lines << QString::fromStdString(line);
    return lines;
}

ProjectInfo SomeProject()
{
    ProjectInfo p;
    p.projectName = "滨江花园二期";
    p.subItem = "3号楼";
    p.designStage = "施工图";
    p.designUnit = "某建筑设计研究院";
    p.calculatedBy = "张三";
    p.checkedBy = "李四";
    p.approvedBy = "王五";
    p.date = "2026-12-13";
    return p;
}

}  // namespace rockpile::testing
