// The batch calculator driven through its command line: reports byte for byte, the
// summary, failed piles, the options, and outputs that stay intact when a write fails.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <random>

#include "core/LoadCheck.h"
#include "core/SocketDepth.h"
#include "report/LoadTexts.h"
#include "report/RunTexts.h"

#include "batch/BatchCalculator.h"
#include "files/ResultFile.h"
#include "io/InputFile.h"
#include "io/Schedule.h"
#include "tests/support/TestSupport.h"

namespace {

using rockpile::testing::DataText;
using rockpile::testing::ReadAll;

// A fixed clock for every Run, so the reports' time line is always kTimeLine and outputs compare
// byte for byte.
const QDateTime kTime(QDate(2026, 3, 5), QTime(14, 7, 9));
const QString kTimeLine = QStringLiteral("计算时间：2026/3/5 14:07:09");

// The schedule header for one layer; every data row written under it must match its column count.
const QString kHeader = QStringLiteral(
    "桩号,截面,尺寸1,尺寸2,强度取值,系数取值,插值依据,钻冲孔桩,折减系数,软质岩暴露,岩层数,"
    "lr_1,风化程度_1,完整程度_1,完整性指数_1,frk_1,C1_1,C2_1,qpa_1,qra_1");
// A circular pile of one layer whose summary gives Rpa 6597, Ra 9236 and a 71% share at the
// default precision; many cases expect these numbers.
const QString kStartRow = QStringLiteral("S1,圆桩,1000,,,,,,,,1,1.00,中风化,较完整,0.75,25.00,0.50,0.04,8400.00,840.00");
// The same with the optional columns of the load and the depth search between the fixed
// columns and the layers.
const QString kLoadHeader = QStringLiteral(
    "桩号,截面,尺寸1,尺寸2,强度取值,系数取值,插值依据,钻冲孔桩,折减系数,软质岩暴露,岩层数,Nk,"
    "lr_1,风化程度_1,完整程度_1,完整性指数_1,frk_1,C1_1,C2_1,qpa_1,qra_1");
// Adds the load, the depth-search flag, step and minimum depth, and a second layer's columns.
const QString kSolveHeader = QStringLiteral(
    "桩号,截面,尺寸1,尺寸2,强度取值,系数取值,插值依据,钻冲孔桩,折减系数,软质岩暴露,岩层数,"
    "Nk,求嵌岩深度,嵌岩深度步长,最小嵌岩深度,"
    "lr_1,风化程度_1,完整程度_1,完整性指数_1,frk_1,C1_1,C2_1,qpa_1,qra_1,"
    "lr_2,风化程度_2,完整程度_2,完整性指数_2,frk_2,C1_2,C2_2,qpa_2,qra_2");

// The whole text report of one calculation of the start inputs, as the window saves it,
// and the table report's head and foot (tests/data).
const QStringList kStartTextReport = DataText("start_text_entry.txt") + QStringList{kTimeLine};
// The table report is this head, one row per computed pile, then the foot, which ends with the
// time line.
const QStringList kTableHead = DataText("table_report_head.txt");
const QStringList kTableFoot = DataText("table_report_foot.txt") + QStringList{kTimeLine};
const QString kStartTableRow = DataText("start_table_row.txt").value(0);

// Reports are saved in GBK with CR LF between lines and none after the last, so expected lines are
// joined the same way.
QByteArray Gbk(const QStringList& lines)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(lines.join(QStringLiteral("\r\n")));
}

// QVERIFY and QCOMPARE return from this helper on failure, recording the failure for the case that
// called it.
void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A schedule of `count` piles of every section, sizes, depths, strengths and integrity;
// every 37th pile fails its strength check and every 53rd row has a wrong column count.
QStringList LongScheduleRows(int count)
{
    static const char* const sections[] = {"圆桩", "椭圆桩", "矩形桩"};
    static const char* const integrity[] = {"完整", "较完整", "较破碎", "破碎", "极破碎"};
    QStringList rows;
    // For 400 rows, frk 0 falls on i = 36, 73, ..., 369 (10 failing strength checks) and the extra
    // comma on i = 52, 105, ..., 370 (7 refused rows); no row has both, so 383 piles are computed.
    for (int i = 0; i < count; ++i) {
        const int section = i % 3;
        // Size 1 runs from 800 to 2000 by i % 13; size 2 is empty for circles, 400 for ellipses
        // and 700 to 1300 for rectangles; lr runs from 1.0 to 4.9.
        QString row = QStringLiteral("S%1,%2,%3,%4,,,,,,,1,%5,中风化,%6,0.75,%7,0.50,0.04,8400.00,840.00")
                          .arg(i + 1)
                          .arg(QString::fromUtf8(sections[section]))
                          .arg(800 + 100 * (i % 13))
                          .arg(section == 0 ? QString() : QString::number(section == 1 ? 400 : 700 + 100 * (i % 7)))
                          .arg(QStringLiteral("%1.%2").arg(1 + i % 4).arg(i % 10))
                          .arg(QString::fromUtf8(integrity[i % 5]))
                          .arg(i % 37 == 36 ? 0 : 5 + i % 60);
        // One field too many gives the row a wrong column count, refusing it before any
        // calculation.
        if (i % 53 == 52) row += QLatin1Char(',');
        rows << row;
    }
    return rows;
}

// Any other form returns one marker line, so a failing QCOMPARE shows it rather than garbled text.
QStringList SummaryLines(const QString& folder)
{
    const QByteArray bytes = ReadAll(QDir(folder).filePath(rockpile::SummaryFileName()));
    if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n")) return {"<not UTF-8 with BOM and CR LF>"};
    // Drops the three BOM bytes and the final CR LF before splitting, so no trailing empty line
    // appears.
    return QString::fromUtf8(bytes.mid(3).chopped(2)).split(QStringLiteral("\r\n"));
}

// 17 columns; solvedScheduleMatchesTheSolver reads them by position: 3 the entry number, 8 Ra, 11
// Nk, 12 Ra/Nk, 13 the check, 14 the depth, 15 the end layer, 16 the message.
const QString kSummaryHead = QStringLiteral("文件,行号,桩号,计算书编号,截面,尺寸1(mm),尺寸2(mm),Rpa(kN),Ra(kN),端阻占比,判定,Nk(kN),Ra/Nk,校核,嵌岩深度hr(m),止于岩层,信息");

}  // namespace

// Each slot is one case; init gives it a new temporary folder, and Run drives the calculator with
// the fixed clock.
class TestBatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void helpAndVersion();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void startPileGivesTheWindowsReports();
    void failedPileIsReportedAndOthersComputed();
    void precisionOption_data();
    void precisionOption();
    void inputFilesKeepTheirPrecision();
    void refusedFileHasItsRow();
    void noPileReadChangesNoOutput_data();
    void noPileReadChangesNoOutput();
    void scheduleBadHalfwayChangesNoOutput_data();
    void scheduleBadHalfwayChangesNoOutput();
    void everyPileFailedRemovesEarlierReports();
    void oneTimeStampPerRun();
    void summaryOnlyWritesNoReports();
    void failedWriteKeepsEarlierOutputs();
    void progressOnLongSchedules();
    void longScheduleGivesTheWindowsReports();
    void failureMidwayKeepsEarlierOutputs();
    void loadCheckColumns();
    void inputFileLoad();
    void depthOptionsRefused_data();
    void depthOptionsRefused();
    void solveSummaryLines();
    void solvedScheduleMatchesTheSolver();
    void exampleSchedules();

private:
    int Run(QStringList arguments);
    QString WriteSchedule(const QStringList& rows, const QString& header = kHeader);
    QStringList WriteEarlierOutputs(const QString& folder);
    QByteArray WindowsReport(const QString& schedule, rockpile::ReportType kind);

    // Recreated for every case; its folder goes when the QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> tempDir;
    // What the calculator writes to its output and error streams during Run.
    QString out;
    QString err;
    // Piles between progress lines; init resets it to 1000 and Run passes it on.
    int progressInterval = 1000;
};

// Sets the default locale to Chinese (China) once, for all cases.
void TestBatch::initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

void TestBatch::init()
{
    // Every case writes into a folder of its own.
    tempDir = std::make_unique<QTemporaryDir>();
    out.clear();
    err.clear();
    progressInterval = 1000;
}

int TestBatch::Run(QStringList arguments)
{
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    rockpile::BatchCalculator calculator(outStream, errStream);
    calculator.setClock([] { return kTime; });
    calculator.setProgressInterval(progressInterval);
    // The calculator expects the program name first, as in argv.
    arguments.prepend(QStringLiteral("rockpile-batch"));
    // Returns the exit code: 0 on success, 1 when any pile or file fails, 2 for a wrong command
    // line, as the cases below expect.
    return calculator.execute(arguments);
}

QString TestBatch::WriteSchedule(const QStringList& rows, const QString& header)
{
    // Always the same name and removed first, so a second schedule in one case replaces the first.
    const QString path = tempDir->filePath(QStringLiteral("桩表.csv"));
    QFile::remove(path);
    // UTF-8 without a BOM, CR LF between rows and none after the last.
    WriteRaw(path, (QStringList{header} + rows).join(QStringLiteral("\r\n")).toUtf8());
    return path;
}

void TestBatch::helpAndVersion()
{
    // Help and version go to the output stream with exit code 0.
    QCOMPARE(Run({"--help"}), 0);
    QVERIFY(out.startsWith(QStringLiteral("用法: rockpile-batch [选项] -o 输出文件夹 文件...\n")));
    QVERIFY(out.contains(QStringLiteral("  -p, --precision <0-4>")));
    QCOMPARE(err, QString());
    // Cleared so the version check sees only the second run's text.
    out.clear();
    QCOMPARE(Run({"--version"}), 0);
    QCOMPARE(out, QStringLiteral("rockpile-batch 1.0\n"));
}

void TestBatch::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output folder") << QStringList{"a.csv"} << "缺少输出文件夹（-o 文件夹）";
    QTest::newRow("no file") << QStringList{"-o", "x"} << "没有给出桩表或输入文件";
    QTest::newRow("precision 5") << QStringList{"-p", "5", "-o", "x", "a.csv"} << "精度“5”应为0至4";
    QTest::newRow("precision text") << QStringList{"--precision=两位", "-o", "x", "a.csv"} << "精度“两位”应为0至4";
    // The command-line parser's own messages, in Chinese through Qt's translations.
    QTest::newRow("unknown option") << QStringList{"--frob", "-o", "x", "a.csv"} << "未知选项“frob”。";
    QTest::newRow("no value after -o") << QStringList{"a.csv", "-o"} << "“-o”之后缺少值。";
}

void TestBatch::wrongCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Each wrong command line ends with exit code 2, the message, a line pointing to --help, and
    // nothing on the output stream.
    QCOMPARE(Run(arguments), 2);
    QCOMPARE(err, "rockpile-batch: 错误: " + message + "\n用 rockpile-batch --help 查看用法。\n");
    QCOMPARE(out, QString());
}

void TestBatch::startPileGivesTheWindowsReports()
{
    const QString schedule = WriteSchedule({kStartRow});
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    QCOMPARE(Run({"-o", folder, schedule}), 0);
    QCOMPARE(err, QString());
    QCOMPARE(ReadAll(rockpile::ResultFilePath(folder, rockpile::TextReportFileName())), Gbk(kStartTextReport));
    const QStringList table = kTableHead + QStringList{kStartTableRow} + kTableFoot;
    QCOMPARE(ReadAll(rockpile::ResultFilePath(folder, rockpile::TableReportFileName())), Gbk(table));
    QCOMPARE(SummaryLines(folder),
             QStringList({kSummaryHead, schedule + ",2,S1,ZH1,圆桩,1000,0,6597,9236,71%,合规,,,,,,"}));
    // The closing count line names the piles computed and stopped.
    QVERIFY(out.endsWith(QStringLiteral("共1根桩，计算完成1根，中止0根\n")));
}

void TestBatch::failedPileIsReportedAndOthersComputed()
{
    // S2 has frk 0 and fails its strength check; S3 names an unknown section; S4 is a rectangle
    // whose row gives strength mode 0 with qpa and qra.
    const QString schedule = WriteSchedule({
        kStartRow,
        "S2,圆桩,1000,,,,,,,,1,1.00,中风化,较完整,0.75,0,,,,",
        "S3,方桩,1000,,,,,,,,1,1.00,中风化,较完整,0.75,25,,,,",
        "S4,矩形桩,1200,1500,0,,,,,,1,1.00,,,,,,,6000,500",
    });
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Exit code 1 because two piles stop, yet the others are still computed and reported.
    QCOMPARE(Run({"-o", folder, schedule}), 1);
    QCOMPARE(err, "rockpile-batch: 错误: " + schedule + " 第3行：岩石单轴抗压强度值错\n"
                  "rockpile-batch: 错误: " + schedule + " 第4行：截面“方桩”未知，应为圆桩、椭圆桩或矩形桩\n");
    // A failed calculation keeps its section and sizes in the summary, while a refused section
    // leaves them empty; S4's sides appear as 1500 then 1200, though its row gives 1200 then 1500.
    QCOMPARE(SummaryLines(folder), QStringList({
        kSummaryHead,
        schedule + ",2,S1,ZH1,圆桩,1000,0,6597,9236,71%,合规,,,,,,",
        schedule + ",3,S2,,圆桩,1000,0,,,,,,,,,,第3行：岩石单轴抗压强度值错",
        schedule + ",4,S3,,,,,,,,,,,,,,第4行：截面“方桩”未知，应为圆桩、椭圆桩或矩形桩",
        schedule + ",5,S4,ZH2,矩形桩,1500,1200,10800,13500,80%,合规,,,,,,",
    }));
    // The reports hold the computed piles only, numbered by position as in the window.
    const QByteArray table = ReadAll(rockpile::ResultFilePath(folder, rockpile::TableReportFileName()));
    // S4 is the second computed pile, so its entry is ZH2, and no third entry exists.
    QVERIFY(table.contains(Gbk({"   ZH2      矩形桩       -         -       1500      1200  "})));
    QVERIFY(!table.contains("ZH3"));
    QVERIFY(out.endsWith(QStringLiteral("共4根桩，计算完成2根，中止2根\n")));
}

void TestBatch::precisionOption_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("fields");
    // Mode 2 is absent here: the default summary already shows its whole numbers, as
    // inputFilesKeepTheirPrecision shows with -p 2.
    QTest::newRow("two decimals") << "0" << "6597.34,9236.28,71.43%";
    QTest::newRow("one decimal") << "1" << "6597.3,9236.3,71.4%";
    QTest::newRow("tens") << "3" << "6590,9230,71%";
    QTest::newRow("hundreds") << "4" << "6500,9200,71%";
}

void TestBatch::precisionOption()
{
    QFETCH(QString, mode);
    QFETCH(QString, fields);
    const QString schedule = WriteSchedule({kStartRow});
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    QCOMPARE(Run({"-p", mode, "-o", folder, schedule}), 0);
    // value(1) is the pile's row, the line after the header.
    QCOMPARE(SummaryLines(folder).value(1), schedule + ",2,S1,ZH1,圆桩,1000,0," + fields + ",合规,,,,,,");
}

void TestBatch::inputFilesKeepTheirPrecision()
{
    rockpile::PageInputs inputs;
    inputs.pileNumber = "J1";
    // An input file carries its own precision mode, used when no -p is given.
    inputs.precisionMode = 0;
    const QString file = tempDir->filePath(QStringLiteral("j1.json"));
    QString error;
    QVERIFY(rockpile::WriteInputFile(file, inputs, error));
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    QCOMPARE(Run({"-o", folder, file}), 0);
    // An input file has no line number, so that field stays empty.
    QCOMPARE(SummaryLines(folder).value(1), file + ",,J1,ZH1,圆桩,1000,0,6597.34,9236.28,71.43%,合规,,,,,,");
    // -p overrides the file's own mode.
    QCOMPARE(Run({"-p", "2", "-o", folder, file}), 0);
    QCOMPARE(SummaryLines(folder).value(1), file + ",,J1,ZH1,圆桩,1000,0,6597,9236,71%,合规,,,,,,");
}

void TestBatch::refusedFileHasItsRow()
{
    const QString schedule = WriteSchedule({kStartRow});
    const QString bad = tempDir->filePath(QStringLiteral("bad.json"));
    // A truncated JSON object, and below it an empty schedule file.
    WriteRaw(bad, "{");
    const QString empty = tempDir->filePath(QStringLiteral("empty.csv"));
    WriteRaw(empty, "");
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // The good schedule sits between the two bad files, so the summary must keep the order the
    // files were given in.
    QCOMPARE(Run({"-o", folder, bad, schedule, empty}), 1);
    const QString badMessage = "输入文件“" + bad + "”不是有效的JSON文件（第2个字节附近有错）";
    const QString emptyMessage = "桩表文件“" + empty + "”是空文件，没有表头行";
    QCOMPARE(err, "rockpile-batch: 错误: " + badMessage + "\nrockpile-batch: 错误: " + emptyMessage + "\n");
    // The refused files in their places among the piles, the reports of the piles read.
    QCOMPARE(SummaryLines(folder), QStringList({
        kSummaryHead,
        bad + ",,,,,,,,,,,,,,,," + badMessage,
        schedule + ",2,S1,ZH1,圆桩,1000,0,6597,9236,71%,合规,,,,,,",
        empty + ",,,,,,,,,,,,,,,," + emptyMessage,
    }));
    // The refused files leave the text report the same as for the good pile alone.
    QCOMPARE(ReadAll(rockpile::ResultFilePath(folder, rockpile::TextReportFileName())), Gbk(kStartTextReport));
    // The count line adds the number of files that could not be read.
    QVERIFY(out.endsWith(QStringLiteral("共1根桩，计算完成1根，中止0根，2个文件未能读取\n")));
}

// Earlier outputs in the folder, which a run that cannot finish must leave as they are.
QStringList TestBatch::WriteEarlierOutputs(const QString& folder)
{
    const QStringList names = {rockpile::TextReportFileName(), rockpile::TableReportFileName(),
                               rockpile::SummaryFileName()};
    // An empty list when the folder cannot be made, which then fails the caller's comparisons.
    if (!QDir().mkpath(folder)) return {};
    for (const QString& name : names) WriteRaw(QDir(folder).filePath(name), "earlier");
    // Sorted to compare with a name-sorted directory listing.
    QStringList sorted = names;
    sorted.sort();
    return sorted;
}

void TestBatch::noPileReadChangesNoOutput_data()
{
    QTest::addColumn<QByteArray>("bytes");  // the schedule's bytes; empty: no such file
    QTest::addColumn<QString>("message");   // after the file's name
    // No file is written for this row, so the schedule path does not exist.
    QTest::newRow("typo in the file name") << QByteArray() << "”无法打开：文件不存在";
    // Only a line break: no header line.
    QTest::newRow("empty file") << QByteArray("\r\n") << "”是空文件，没有表头行";
    QTest::newRow("header only") << (kHeader + "\r\n").toUtf8() << "”只有表头行，没有桩";
    // JSON content under a .csv name is read as a schedule and refused on its first header column.
    QTest::newRow("an input file named .csv") << QByteArray("{\"format\": \"rockpile-input\"}")
        << "”的表头第1列为“{\"format\": \"rockpile-input\"}”，应为“桩号”（表头第一行须为：" +
           rockpile::ScheduleHeader(1) + "）";
}

void TestBatch::noPileReadChangesNoOutput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    const QStringList earlier = WriteEarlierOutputs(folder);
    const QString schedule = tempDir->filePath(QStringLiteral("桩表.csv"));
    if (!bytes.isEmpty()) WriteRaw(schedule, bytes);
    const QString missingFolder = tempDir->filePath(QStringLiteral("new"));
    // Once into the folder holding earlier outputs, once into one that does not exist; both end
    // with exit code 1 and the same two error lines.
    for (const QString& target : {folder, missingFolder}) {
        // Cleared each time so each run's error text is compared alone.
        err.clear();
        QCOMPARE(Run({"-o", target, schedule}), 1);
        QCOMPARE(err, "rockpile-batch: 错误: 桩表文件“" + schedule + message +
                          "\nrockpile-batch: 错误: 没有读到任何桩，没有写出任何文件，输出文件夹中原有的文件保持不变\n");
    }
    // Hidden files are listed too, so a leftover temporary file would show.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), earlier);
    for (const QString& name : earlier) QCOMPARE(ReadAll(QDir(folder).filePath(name)), QByteArray("earlier"));
    // A run that reads no pile does not create its output folder.
    QVERIFY(!QFileInfo::exists(missingFolder));
    // No line announcing a written file.
    QVERIFY(!out.contains(QStringLiteral("已写出")));
}

void TestBatch::scheduleBadHalfwayChangesNoOutput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // after the file's name
    // Rows of ASCII text fill the first blocks, which either encoding reads alike; a
    // later block is neither.
    QByteArray ascii = (kHeader + "\r\n").toUtf8();
    // The section field is 1 and the rows hold only ASCII bytes.
    const QByteArray asciiRow = QStringLiteral("S1,1,1000,,,,,,,,1,1.00,,,0.75,25.00,0.50,0.04,8400.00,840.00\r\n").toUtf8();
    while (ascii.size() < 600000) ascii += asciiRow;
    // 0xFF bytes are valid in neither UTF-8 nor GBK.
    QTest::newRow("neither encoding further on") << ascii + "S2,\xFF\xFF\r\n" << "”既不是UTF-8也不是GBK编码的文本";
    // A quote opened on row 3 and never closed before the end of the file.
    QTest::newRow("quote left open")
        << (kHeader + "\r\n" + kStartRow + "\r\n\"S2,圆桩").toUtf8() << "”第3行起的引号没有闭合";
}

void TestBatch::scheduleBadHalfwayChangesNoOutput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    const QStringList earlier = WriteEarlierOutputs(folder);
    const QString schedule = tempDir->filePath(QStringLiteral("桩表.csv"));
    WriteRaw(schedule, bytes);
    // Quiet mode; only the end of the error stream is checked.
    QCOMPARE(Run({"-q", "-o", folder, schedule}), 1);
    // On failure the last 300 characters of the error text are shown.
    QVERIFY2(err.endsWith("rockpile-batch: 错误: 桩表文件“" + schedule + message +
                          "\nrockpile-batch: 错误: 没有写出任何文件，输出文件夹中原有的文件保持不变\n"),
             qPrintable(err.right(300)));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), earlier);
    for (const QString& name : earlier) QCOMPARE(ReadAll(QDir(folder).filePath(name)), QByteArray("earlier"));
    QVERIFY(!out.contains(QStringLiteral("已写出")));
}

void TestBatch::everyPileFailedRemovesEarlierReports()
{
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Earlier reports and summary exist before a run whose only pile fails.
    WriteEarlierOutputs(folder);
    const QString schedule = WriteSchedule({"S2,圆桩,1000,,,,,,,,1,1.00,中风化,较完整,0.75,0,,,,"});
    QCOMPARE(Run({"-o", folder, schedule}), 1);
    // A summary of this run and no reports: none of another run beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{rockpile::SummaryFileName()});
    QCOMPARE(SummaryLines(folder).value(1), schedule + ",2,S2,,圆桩,1000,0,,,,,,,,,,第2行：岩石单轴抗压强度值错");
    // The output names each deleted earlier report.
    QVERIFY(out.contains(QStringLiteral("已删除上次的计算书: ") +
                         rockpile::ResultFilePath(folder, rockpile::TextReportFileName())));
}

void TestBatch::oneTimeStampPerRun()
{
    // Three piles, yet each run with reports reads the clock once.
    const QString schedule = WriteSchedule({kStartRow, kStartRow, kStartRow});
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    for (const bool summaryOnly : {false, true}) {
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // A calculator of its own for each pass, so its clock can count calls.
        rockpile::BatchCalculator calculator(outStream, errStream);
        int calls = 0;
        calculator.setClock([&] {
            ++calls;
            return kTime;
        });
        // execute needs the program name as the first argument, which Run otherwise adds.
        QStringList arguments = {"rockpile-batch", "-o", folder, schedule};
        if (summaryOnly) arguments << "-s";
        QCOMPARE(calculator.execute(arguments), 0);
        // Summary-only runs never read the clock.
        QCOMPARE(calls, summaryOnly ? 0 : 1);
    }
}

void TestBatch::summaryOnlyWritesNoReports()
{
    const QString schedule = WriteSchedule({kStartRow});
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    QCOMPARE(Run({"--summary-only", "-o", folder, schedule}), 0);
    // Only the summary file is written.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{rockpile::SummaryFileName()});
    // Without reports no entry number is given.
    QCOMPARE(SummaryLines(folder).value(1), schedule + ",2,S1,,圆桩,1000,0,6597,9236,71%,合规,,,,,,");
}

void TestBatch::failedWriteKeepsEarlierOutputs()
{
    NEEDS_FILE_SIZE_LIMIT();
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList names = {rockpile::TextReportFileName(), rockpile::TableReportFileName(),
                               rockpile::SummaryFileName()};
    // Each output starts holding the text earlier.
    for (const QString& name : names) WriteRaw(QDir(folder).filePath(name), "earlier");
    const QString schedule = WriteSchedule({kStartRow, kStartRow, kStartRow});
    int status = 0;
    {
        const FileSizeLimit limit(200);  // every output of three piles is larger
        // The limit ends with its scope, before the outputs are read back.
        status = Run({"-o", folder, schedule});
    }
    QCOMPARE(status, 1);
    // Every earlier output keeps its bytes and no other file appears.
    for (const QString& name : names) QCOMPARE(ReadAll(QDir(folder).filePath(name)), QByteArray("earlier"));
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), sorted);
    // One save error for each of the three outputs.
    QCOMPARE(err.count(QStringLiteral("rockpile-batch: 错误: 文件无法保存：")), 3);
    // The summary too fails by its cause in Chinese.
    QVERIFY2(err.contains(QStringLiteral("文件无法保存：") + QDir::toNativeSeparators(QDir(folder).filePath(rockpile::SummaryFileName())) +
                          QStringLiteral("\n磁盘已满或文件超过允许的大小")),
             qPrintable(err));
    QVERIFY(!out.contains(QStringLiteral("已写出")));
}

void TestBatch::progressOnLongSchedules()
{
    // A progress line after every two piles: with five piles, lines come after the second and
    // fourth and none after the fifth.
    progressInterval = 2;
    const QString schedule = WriteSchedule({kStartRow, kStartRow, kStartRow, kStartRow, kStartRow});
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    QCOMPARE(Run({"-o", folder, schedule}), 0);
    // Progress lines come before the written-file lines.
    QVERIFY2(out.startsWith(QStringLiteral("rockpile-batch: 已计算 2 根桩\nrockpile-batch: 已计算 4 根桩\n已写出: ")),
             qPrintable(out));
    QCOMPARE(err, QString());
    out.clear();
    // Quiet mode drops the progress lines.
    QCOMPARE(Run({"-q", "-o", folder, schedule}), 0);
    QVERIFY(!out.contains(QStringLiteral("已计算")));
}

// What the window's reports hold after computing the piles of `schedule` in order, at
// the test's time, saved as the window saves them.
QByteArray TestBatch::WindowsReport(const QString& schedule, rockpile::ReportType kind)
{
    rockpile::Schedule rows;
    QString error;
    // A marker instead of report bytes, so the comparison fails visibly.
    if (!rockpile::ReadSchedule(schedule, 2, rows, error)) return QByteArray("<unreadable>");
    rockpile::ReportModel model;
    // Rows read with an error are skipped, so entries are numbered as in the batch reports; every
    // run uses the fixed time text.
    for (const rockpile::ScheduleRow& row : rows.rows)
        if (row.error.isEmpty()) rockpile::RunPile(row.inputs, &model, "2026/3/5 14:07:09");
    const std::vector<std::string>& lines =
        kind == rockpile::ReportType::Text ? model.textLines() : model.tableLines();
    QStringList texts;
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    return Gbk(texts);
}

void TestBatch::longScheduleGivesTheWindowsReports()
{
    // Far more than one block of the writers: each report is written while the piles
    // are computed, and the files are what the window's reports hold.
    const QString schedule = WriteSchedule(LongScheduleRows(400));
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Exit code 1: the schedule has failing and refused rows.
    QCOMPARE(Run({"-q", "-o", folder, schedule}), 1);
    const QByteArray text = ReadAll(rockpile::ResultFilePath(folder, rockpile::TextReportFileName()));
    const QByteArray table = ReadAll(rockpile::ResultFilePath(folder, rockpile::TableReportFileName()));
    // The text report spans more than ten writer blocks.
    QVERIFY(std::size_t(text.size()) > 10 * rockpile::ResultFileWriter::kBlockBytes);
    QCOMPARE(text, WindowsReport(schedule, rockpile::ReportType::Text));
    QCOMPARE(table, WindowsReport(schedule, rockpile::ReportType::Table));
    // 400 rows, 10 failed calculations and 7 refused rows: the last entry is ZH383.
    QVERIFY(text.endsWith(Gbk({"==================================================", kTimeLine})));
    QVERIFY(table.endsWith(Gbk(kTableFoot)));
    // ZH383 is the last computed pile's entry and no later entry exists.
    QVERIFY(table.contains(Gbk({"   ZH383    圆  桩  "})));
    QVERIFY(!table.contains("ZH384"));
    const QStringList summary = SummaryLines(folder);
    // The header and one line for each of the 400 rows.
    QCOMPARE(summary.size(), 401);
    // The last row, i = 399, is a circle of 800 + 100 * (399 % 13) = 1700 mm and the 383rd
    // computed pile.
    QVERIFY2(summary.last().startsWith(schedule + ",401,S400,ZH383,圆桩,1700,0,"), qPrintable(summary.last()));
    QVERIFY(out.endsWith(QStringLiteral("共400根桩，计算完成383根，中止17根\n")));
}

void TestBatch::failureMidwayKeepsEarlierOutputs()
{
    NEEDS_FILE_SIZE_LIMIT();
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Earlier outputs, which the failing run must leave as they are.
    const QStringList earlier = WriteEarlierOutputs(folder);
    const QString schedule = WriteSchedule(LongScheduleRows(400));
    int status = 0;
    {
        // The text report outgrows the limit after a few blocks, while the piles are
        // still being computed: the run stops there, and the table report and the
        // summary, which would fit, are not written either.
        const FileSizeLimit limit(300000);
        status = Run({"-q", "-o", folder, schedule});
    }
    QCOMPARE(status, 1);
    // Each earlier output still holds its old bytes.
    for (const QString& name : earlier) QCOMPARE(ReadAll(QDir(folder).filePath(name)), QByteArray("earlier"));
    // No temporary file is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), earlier);
    const QString textPath = rockpile::ResultFilePath(folder, rockpile::TextReportFileName());
    // The error ends with the text report's save error and the line saying no file was written.
    QVERIFY(err.endsWith("rockpile-batch: 错误: 文件无法保存：" + textPath + "\n磁盘已满或文件超过允许的大小\n"
                         "rockpile-batch: 错误: 没有写出任何文件，输出文件夹中原有的文件保持不变\n"));
    // Only the text report's save fails; the run stops before the others are tried.
    QCOMPARE(err.count(QStringLiteral("文件无法保存")), 1);
    QVERIFY(!out.contains(QStringLiteral("已写出")));
    // The final count line is not printed when the run stops early.
    QVERIFY(!out.contains(QStringLiteral("共400根桩")));
}

void TestBatch::loadCheckColumns()
{
    // Ra of the start pile is 9236.28 kN. A bad Nk refuses its row only.
    const QString layer = QStringLiteral("1.00,中风化,较完整,0.75,25.00,0.50,0.04,8400.00,840.00");
    const QString start = QStringLiteral("圆桩,1000,,,,,,,,1,");
    // N1 to N3 sit below, at and just above Ra: 9236.28 / 9000 gives 1.02, equal gives 1.00,
    // 9236.29 gives 0.99 and fails; N4 gives no load; N5 to N8 give a bad load; N9 a good load
    // with frk 0.
    const QString schedule = WriteSchedule({
        "N1," + start + "9000," + layer,
        "N2," + start + "9236.28," + layer,
        "N3," + start + "9236.29," + layer,
        "N4," + start + "," + layer,
        "N5," + start + "abc," + layer,
        "N6," + start + "0," + layer,
        "N7," + start + "-5," + layer,
        "N8," + start + "1e999," + layer,
        "N9," + start + "25," + QStringLiteral("1.00,中风化,较完整,0.75,0,,,,"),
    }, kLoadHeader);
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Exit code 1 from the refused and failed rows.
    QCOMPARE(Run({"-o", folder, schedule}), 1);
    // A bad load refuses its row before any calculation, leaving section and sizes empty; N9's
    // strength failure keeps them.
    QCOMPARE(SummaryLines(folder), QStringList({
        kSummaryHead,
        schedule + ",2,N1,ZH1,圆桩,1000,0,6597,9236,71%,合规,9000,1.02,满足,,,",
        schedule + ",3,N2,ZH2,圆桩,1000,0,6597,9236,71%,合规,9236.28,1.00,满足,,,",
        schedule + ",4,N3,ZH3,圆桩,1000,0,6597,9236,71%,合规,9236.29,0.99,不满足,,,",
        schedule + ",5,N4,ZH4,圆桩,1000,0,6597,9236,71%,合规,,,,,,",
        schedule + ",6,N5,,,,,,,,,,,,,,第6行：单桩竖向力特征值Nk“abc”不是有效数值",
        schedule + ",7,N6,,,,,,,,,,,,,,第7行：单桩竖向力特征值Nk应大于0",
        schedule + ",8,N7,,,,,,,,,,,,,,第8行：单桩竖向力特征值Nk应大于0",
        schedule + ",9,N8,,,,,,,,,,,,,,第9行：单桩竖向力特征值Nk超出范围，应不大于100000000kN",
        schedule + ",10,N9,,圆桩,1000,0,,,,,,,,,,第10行：岩石单轴抗压强度值错",
    }));
    // The reports are those of the same piles without a load.
    const QStringList rows(4, kStartRow);
    // The same four piles written under the header without the Nk column.
    const QString plain = tempDir->filePath(QStringLiteral("plain.csv"));
    WriteRaw(plain, (QStringList{kHeader} + rows).join(QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(ReadAll(rockpile::ResultFilePath(folder, rockpile::TextReportFileName())),
             WindowsReport(plain, rockpile::ReportType::Text));
    QVERIFY(out.endsWith(QStringLiteral("共9根桩，计算完成4根，中止5根\n")));
}

void TestBatch::inputFileLoad()
{
    rockpile::PageInputs inputs;
    inputs.pileNumber = "J1";
    QString error;
    const QString good = tempDir->filePath(QStringLiteral("j1.json"));
    // 9236.28 / 9500 gives 0.97, which fails the check.
    inputs.nk = "9500";
    QVERIFY(rockpile::WriteInputFile(good, inputs, error));
    const QString bad = tempDir->filePath(QStringLiteral("j2.json"));
    inputs.pileNumber = "J2";
    // A load that is not a number.
    inputs.nk = "九千";
    // Both files are written; the bad load is refused only when the batch reads it.
    QVERIFY(rockpile::WriteInputFile(bad, inputs, error));
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Exit code 1 from the bad file; the good one is still computed.
    QCOMPARE(Run({"-o", folder, good, bad}), 1);
    QCOMPARE(SummaryLines(folder), QStringList({
        kSummaryHead,
        good + ",,J1,ZH1,圆桩,1000,0,6597,9236,71%,合规,9500,0.97,不满足,,,",
        bad + ",,J2,,,,,,,,,,,,,,单桩竖向力特征值Nk“九千”不是有效数值",
    }));
    // An input file's error names the file without a line number.
    QCOMPARE(err, "rockpile-batch: 错误: " + bad + " 单桩竖向力特征值Nk“九千”不是有效数值\n");
    // Solved, the file's one layer of 1 m is the profile: the whole of it is too little.
    QCOMPARE(Run({"--solve", "-o", folder, good}), 0);
    // A depth not found leaves the entry number, depth and end layer empty and puts the largest Ra
    // in the message.
    QCOMPARE(SummaryLines(folder).value(1),
             good + ",,J1,,圆桩,1000,0,6597,9236,71%,合规,9500,0.97,不满足,,,"
                    "岩层范围内无满足Nk的嵌岩深度，最大Ra=9236.28kN（hr=1.00m，止于第1层），Ra/Nk=0.97，不满足");
    // The count line adds the piles with no depth found, and the exit code stays 0.
    QVERIFY(out.endsWith(QStringLiteral("共1根桩，计算完成1根，中止0根，1根在岩层范围内无满足Nk的嵌岩深度\n")));
}

void TestBatch::depthOptionsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // A step of 2 m is above 1 m.
    QTest::newRow("step too large") << QStringList{"--solve", "--step", "2", "-o", "x", "a.csv"}
                                    << "嵌岩深度步长应在0.01～1m之间";
    // The step and the minimum are checked without --solve as well.
    QTest::newRow("step too small") << QStringList{"--step=0.001", "-o", "x", "a.csv"} << "嵌岩深度步长应在0.01～1m之间";
    QTest::newRow("step text") << QStringList{"--step", "abc", "-o", "x", "a.csv"} << "嵌岩深度步长“abc”不是有效数值";
    QTest::newRow("minimum negative") << QStringList{"--min-depth=-1", "-o", "x", "a.csv"} << "最小嵌岩深度不能为负值";
    QTest::newRow("minimum text") << QStringList{"--min-depth", "1m", "-o", "x", "a.csv"}
                                  << "最小嵌岩深度“1m”不是有效数值";
}

void TestBatch::depthOptionsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Option errors are command-line errors: exit code 2 and the --help line.
    QCOMPARE(Run(arguments), 2);
    QCOMPARE(err, "rockpile-batch: 错误: " + message + "\n用 rockpile-batch --help 查看用法。\n");
    // No output folder named x is created.
    QVERIFY(!QFileInfo::exists(QStringLiteral("x")));
}

void TestBatch::solveSummaryLines()
{
    // Two layers: 3 m of weathered rock over 2 m of a weaker one. The rows ask the
    // search through the column or the option, with their own steps and minimum depths.
    const auto row = [](const QString& name, const QString& optional) {
        // After the layer count come Nk, the solve flag, step and minimum depth, then layers of
        // 3.00 m and 2.00 m, the second weaker.
        return name + QStringLiteral(",圆桩,1000,,,,,,,,2,") + optional +
               QStringLiteral(",3.00,中风化,较完整,0.75,25.00,0.50,0.04,,,2.00,中风化,较破碎,,10.00,,,,");
    };
    // D1 to D3 solve with the default, a 0.5 m step and a 2.05 m minimum; D4's load is too large
    // for the profile; D5 has no load; D6's step and D7's minimum are out of range; D8 and D9 are
    // not solved; D10's flag is neither yes nor no.
    const QString schedule = WriteSchedule({
        row("D1", "9000,是,,"),
        row("D2", "9000,是,0.5,"),
        row("D3", "9000,是,,2.05"),
        row("D4", "90000,是,,"),
        row("D5", ",是,,"),
        row("D6", "9000,是,5,"),
        row("D7", "9000,是,,6"),
        row("D8", "9000,否,,"),
        row("D9", "9000,,,"),
        row("D10", "9000,也许,,"),
    }, kSolveHeader);
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Exit code 1 from the four refused rows D5, D6, D7 and D10.
    QCOMPARE(Run({"-o", folder, schedule}), 1);
    // Lines 2 and 3 stop at 1.00 m (Ra 9236 kN; 0.9 m is too little, and so is 0.5 m
    // on a step of 0.5 m); line 4 starts its search at 2.05 m and ends on the next
    // step; the largest Ra of line 5 is at the foot of the first layer, more than the
    // whole profile with the weaker layer below gives (11875 kN, lines 9 and 10).
    QCOMPARE(SummaryLines(folder), QStringList({
        kSummaryHead,
        schedule + ",2,D1,ZH1,圆桩,1000,0,6597,9236,71%,合规,9000,1.02,满足,1.00,第1层,嵌岩深度hr=1.00m，止于第1层（嵌入1.00m），Ra=9236.28kN，Ra/Nk=1.02，满足",
        schedule + ",3,D2,ZH2,圆桩,1000,0,6597,9236,71%,合规,9000,1.02,满足,1.00,第1层,嵌岩深度hr=1.00m，止于第1层（嵌入1.00m），Ra=9236.28kN，Ra/Nk=1.02，满足",
        schedule + ",4,D3,ZH3,圆桩,1000,0,6597,12139,54%,合规,9000,1.34,满足,2.10,第1层,嵌岩深度hr=2.10m，止于第1层（嵌入2.10m），Ra=12139.11kN，Ra/Nk=1.34，满足",
        schedule + ",5,D4,,圆桩,1000,0,6597,14514,45%,合规,90000,0.16,不满足,,,岩层范围内无满足Nk的嵌岩深度，最大Ra=14514.16kN（hr=3.00m，止于第1层），Ra/Nk=0.16，不满足",
        schedule + ",6,D5,,圆桩,1000,0,,,,,,,,,,第6行：请输入单桩竖向力特征值Nk",
        schedule + ",7,D6,,圆桩,1000,0,,,,,,,,,,第7行：嵌岩深度步长应在0.01～1m之间",
        schedule + ",8,D7,,圆桩,1000,0,,,,,,,,,,第8行：最小嵌岩深度超出岩层总厚度5.00m",
        schedule + ",9,D8,ZH4,圆桩,1000,0,2199,11875,19%,合规,9000,1.31,满足,,,",
        schedule + ",10,D9,ZH5,圆桩,1000,0,2199,11875,19%,合规,9000,1.31,满足,,,",
        schedule + ",11,D10,,,,,,,,,,,,,,第11行：“求嵌岩深度”列的“也许”应为是或否",
    }));
    // Six computed: D1 to D4, D8 and D9; D4 is the one with no depth found.
    QVERIFY(out.endsWith(QStringLiteral("共10根桩，计算完成6根，中止4根，1根在岩层范围内无满足Nk的嵌岩深度\n")));
    // The option solves the rows that leave the column empty.
    QCOMPARE(Run({"--solve", "-s", "-o", folder, schedule}), 1);
    // value(8) is D8's summary line and value(9) D9's.
    QCOMPARE(SummaryLines(folder).value(8), schedule + ",9,D8,,圆桩,1000,0,2199,11875,19%,合规,9000,1.31,满足,,,");
    QCOMPARE(SummaryLines(folder).value(9), schedule + ",10,D9,,圆桩,1000,0,6597,9236,71%,合规,9000,1.02,满足,1.00,第1层,"
                                                      "嵌岩深度hr=1.00m，止于第1层（嵌入1.00m），Ra=9236.28kN，Ra/Nk=1.02，满足");
}

void TestBatch::solvedScheduleMatchesTheSolver()
{
    // Random profiles of 1 to 9 layers, every section, both strength modes, strengths
    // that rise and fall with depth, loads from little to more than the profile gives,
    // and steps and minimum depths of their own on some rows.
    std::mt19937 random(20);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const char* const sections[] = {"圆桩", "椭圆桩", "矩形桩"};
    static const char* const integrity[] = {"完整", "较完整", "较破碎", "破碎", "极破碎"};
    QStringList header = {rockpile::ScheduleHeader(9)};
    // No solve column: the --solve option solves every row.
    header[0].replace(QStringLiteral("岩层数,"), QStringLiteral("岩层数,Nk,嵌岩深度步长,最小嵌岩深度,"));
    QStringList rows;
    for (int i = 0; i < 120; ++i) {
        const int section = i % 3;
        const bool given = i % 5 == 4;  // qpa and qra given
        const int layers = pick(1, 9);
        // Fourteen fixed fields: every fifth row gives strength mode 0; the step is 0.05 m on i %
        // 4 == 1, 0.3 m on i % 4 == 2 and empty otherwise; the minimum is 1.2 m on i % 7 == 3.
        QStringList fields = {QStringLiteral("R%1").arg(i + 1), QString::fromUtf8(sections[section]),
                              QString::number(800 + 100 * pick(0, 8)),
                              section == 0 ? QString() : QString::number(section == 1 ? 400 : 600 + 100 * pick(0, 6)),
                              given ? QStringLiteral("0") : QStringLiteral("1"), QString::number(pick(0, 3)),
                              QString::number(pick(0, 1)), QString(), QString(), QString(),
                              QString::number(layers), QString::number(pick(1500, 40000)),
                              i % 4 == 1 ? QStringLiteral("0.05") : i % 4 == 2 ? QStringLiteral("0.3") : QString(),
                              i % 7 == 3 ? QStringLiteral("1.2") : QString()};
        for (int k = 0; k < 9; ++k) {
            if (k >= layers) {
                // Unused layers get nine empty fields each, keeping the column count of a
                // nine-layer header.
                for (int c = 0; c < 9; ++c) fields << QString();
                continue;
            }
            // Thicknesses from 0.01 to 3.99 m, an index from 0.3 to 0.9 and frk from 5 to 60.
            fields << QStringLiteral("%1.%2").arg(pick(0, 3)).arg(pick(1, 99), 2, 10, QLatin1Char('0'))
                   << QStringLiteral("中风化") << QString::fromUtf8(integrity[pick(0, 4)])
                   << QStringLiteral("0.%1").arg(pick(3, 9)) << QString::number(pick(5, 60))
                   << QStringLiteral("0.45") << QStringLiteral("0.04") << QString::number(pick(2000, 9000))
                   << QString::number(pick(200, 900));
        }
        rows << fields.join(QLatin1Char(','));
    }
    const QString schedule = WriteSchedule(rows, header[0]);
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Exit code 0: every row is computed, found or not.
    QCOMPARE(Run({"--solve", "-q", "-o", folder, schedule}), 0);
    const QStringList summary = SummaryLines(folder);
    // The header and 120 rows.
    QCOMPARE(summary.size(), 121);

    // Each row against the solver, and the reports against those of the window after
    // computing the sockets found, in order.
    rockpile::Schedule read;
    QString error;
    QVERIFY(rockpile::ReadSchedule(schedule, 2, read, error));
    rockpile::ReportModel model;
    int found = 0;
    int notEnough = 0;
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        const rockpile::ScheduleRow& row = read.rows[i];
        QCOMPARE(row.error, QString());
        // The solver run directly with the row's load, step and minimum is the reference for each
        // summary line.
        const rockpile::SocketDepth answer =
            rockpile::SolveSocketDepth(row.inputs.pile, {row.inputs.nk, row.depthStep, row.minimumDepth});
        // Splitting on commas relies on no field holding an ASCII comma.
        const QStringList fields = summary[int(i) + 1].split(QLatin1Char(','));
        QCOMPARE(fields.size(), 17);
        const rockpile::LoadCheck check = rockpile::CheckLoad(answer.ra, answer.nk);
        // Ra is compared at precision mode 2.
        QCOMPARE(fields[8].toStdString(), rockpile::FormatResultFields(answer.result, 2).ra);
        QCOMPARE(fields[11].toStdString(), row.inputs.nk);
        QCOMPARE(fields[12].toStdString(), rockpile::LoadRatioText(check));
        // The answer, then what the calculation left in the status line, if anything.
        const QString answerText = QString::fromStdString(rockpile::SocketDepthText(answer));
        QVERIFY2(fields[16] == answerText || fields[16].startsWith(answerText + QStringLiteral("；")), qPrintable(fields[16]));
        if (answer.found()) {
            ++found;
            // Found rows take entry numbers in order, since only they reach the reports.
            QCOMPARE(fields[3], QStringLiteral("ZH%1").arg(found));
            QCOMPARE(fields[13], QStringLiteral("满足"));
            QCOMPARE(fields[14].toStdString(), answer.hrText);
            QCOMPARE(fields[15], QStringLiteral("第%1层").arg(answer.endLayer + 1));
            rockpile::PageInputs socket = row.inputs;
            socket.pile = answer.socket;
            // Running the found sockets in the same order builds the reference text report.
            QVERIFY(rockpile::RunPile(socket, &model, "2026/3/5 14:07:09").ok);
        } else {
            QVERIFY(answer.end == rockpile::DepthEnd::NotEnough);
            ++notEnough;
            // A depth not found leaves the entry number, depth and end layer empty.
            QCOMPARE(fields[3] + fields[14] + fields[15], QString());
            QCOMPARE(fields[13], QStringLiteral("不满足"));
        }
    }
    // Both ends are among the rows.
    QVERIFY(found > 20);
    QVERIFY(notEnough > 5);
    QStringList texts;
    for (const std::string& line : model.textLines()) texts << QString::fromStdString(line);
    // The text report equals the window's after computing each found socket.
    QCOMPARE(ReadAll(rockpile::ResultFilePath(folder, rockpile::TextReportFileName())), Gbk(texts));
    // The count line reports notEnough of the 120 piles as having no depth within the layers.
    QVERIFY(out.endsWith(QStringLiteral("共120根桩，计算完成120根，中止0根，%1根在岩层范围内无满足Nk的嵌岩深度\n").arg(notEnough)));
}

void TestBatch::exampleSchedules()
{
    // The examples of the repository: the load checked, and the depths found.
    const QString check = QStringLiteral(ROCKPILE_SOURCE_DIR "/examples/schedule.csv");
    const QString folder = tempDir->filePath(QStringLiteral("out"));
    // Summary only, so no entry numbers; exit code 1 because ZH-06 fails its strength check.
    QCOMPARE(Run({"-s", "-o", folder, check}), 1);
    // ZH-04 carries a note in its message column; ZH-05 has no load and a different verdict.
    QCOMPARE(SummaryLines(folder), QStringList({
        kSummaryHead,
        check + ",2,ZH-01,,圆桩,1000,0,6597,9236,71%,合规,9000,1.02,满足,,,",
        check + ",3,ZH-02,,圆桩,1200,0,11400,21375,53%,合规,12000,1.78,满足,,,",
        check + ",4,ZH-03,,椭圆桩,1000,500,24680,35779,69%,合规,6000,5.96,满足,,,",
        check + ",5,ZH-04,,矩形桩,1500,1200,10800,20196,53%,合规,20000,1.00,满足,,,第2层岩石端阻未输入，隐含取0.00",
        check + ",6,ZH-05,,圆桩,1400,0,13854,21771,64%,超规,,,,,,",
        check + ",7,ZH-06,,圆桩,1000,0,,,,,,,,,,第7行：岩石单轴抗压强度值错",
    }));
    const QString solve = QStringLiteral(ROCKPILE_SOURCE_DIR "/examples/schedule_solve.csv");
    // Exit code 0 although ZH-05 finds no depth.
    QCOMPARE(Run({"--solve", "-o", folder, solve}), 0);
    // ZH-05 gets no entry number, so ZH-06 becomes ZH5.
    QCOMPARE(SummaryLines(folder), QStringList({
        kSummaryHead,
        solve + ",2,ZH-01,ZH1,圆桩,1000,0,6597,9236,71%,合规,9000,1.02,满足,1.00,第1层,"
                "嵌岩深度hr=1.00m，止于第1层（嵌入1.00m），Ra=9236.28kN，Ra/Nk=1.02，满足",
        solve + ",3,ZH-02,ZH2,圆桩,1200,0,19000,29134,65%,合规,21000,1.38,满足,3.10,第2层,"
                "嵌岩深度hr=3.10m，止于第2层（嵌入0.10m），Ra=29133.87kN，Ra/Nk=1.38，满足",
        solve + ",4,ZH-03,ZH3,圆桩,1200,0,19000,28817,66%,合规,21000,1.37,满足,3.05,第2层,"
                "嵌岩深度hr=3.05m，止于第2层（嵌入0.05m），Ra=28817.20kN，Ra/Nk=1.37，满足",
        solve + ",5,ZH-04,ZH4,矩形桩,1500,1200,18144,22090,82%,合规,15000,1.47,满足,1.60,第2层,"
                "嵌岩深度hr=1.60m，止于第2层（嵌入0.10m），Ra=22090.32kN，Ra/Nk=1.47，满足",
        solve + ",6,ZH-05,,椭圆桩,1000,500,12957,19741,66%,合规,40000,0.49,不满足,,,"
                "岩层范围内无满足Nk的嵌岩深度，最大Ra=19740.74kN（hr=2.50m，止于第2层），Ra/Nk=0.49，不满足",
        solve + ",7,ZH-06,ZH5,圆桩,1000,0,6597,9236,71%,合规,9000,1.02,满足,,,",
    }));
    QVERIFY(out.endsWith(QStringLiteral("共6根桩，计算完成6根，中止0根，1根在岩层范围内无满足Nk的嵌岩深度\n")));
}

// Runs the cases under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestBatch)
#include "test_batch.moc"
