// The book of a whole schedule: rockpile-batch --pdf, run as a user runs it (no display),
// read back with poppler-utils: the title page with the project, every computed pile's
// entry head with its designation from the schedule, the document properties; an earlier
// book is replaced only by a whole new one.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "io/InputFile.h"
#include "tests/support/TestSupport.h"

namespace {

const QString kBatch = QStringLiteral(ROCKPILE_BATCH_PROGRAM);
const QString kSchedule = QStringLiteral(ROCKPILE_SOURCE_DIR "/examples/schedule.csv");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// rockpile-batch with `arguments`, with neither a display nor a platform named, in the
// locale `locale` (under a Chinese one fontconfig names the fonts in Chinese).
Run Batch(const QStringList& arguments, const QString& locale = QStringLiteral("C"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(kBatch, arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Poppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<failed: %1>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

using rockpile::testing::SomeProject;

}  // namespace

class TestBatchBook : public QObject {
    Q_OBJECT
private slots:
    void scheduleGivesOneBookOfItsPiles_data();
    void scheduleGivesOneBookOfItsPiles();
    void wrongOptionsOrNoPileKeepTheEarlierBook_data();
    void wrongOptionsOrNoPileKeepTheEarlierBook();

private:
    QTemporaryDir dir_;
};

void TestBatchBook::scheduleGivesOneBookOfItsPiles_data()
{
    QTest::addColumn<QByteArray>("projectFile");
    QTest::addColumn<QString>("locale");
    QTest::newRow("project members") << QByteArray(
        "{\"projectName\": \"滨江花园二期\", \"subItem\": \"3号楼\", \"designStage\": \"施工图\",\n"
        " \"designUnit\": \"某建筑设计研究院\", \"calculatedBy\": \"张三\", \"checkedBy\": \"李四\",\n"
        " \"approvedBy\": \"王五\", \"date\": \"2026-12-13\"}\n") << QStringLiteral("C");
    rockpile::PageInputs inputs;
    inputs.project = SomeProject();
    QTest::newRow("an input file's project, Chinese locale") << rockpile::InputFileBytes(inputs)
                                                             << QStringLiteral("zh_CN.UTF-8");
}

void TestBatchBook::scheduleGivesOneBookOfItsPiles()
{
    QFETCH(QByteArray, projectFile);
    QFETCH(QString, locale);
    const QString project = dir_.filePath(QStringLiteral("project.json"));
    QVERIFY(Write(project, projectFile));
    const QString folder = dir_.filePath(QStringLiteral("out"));
    const QString pdf = dir_.filePath(QStringLiteral("全部桩.pdf"));
    const Run run = Batch({"-q", "-o", folder, "--pdf", pdf, "--project", project, kSchedule}, locale);
    // One row of the example stops at a check (the run says so, and goes on).
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(QStringLiteral("已写出: ") + QDir::toNativeSeparators(pdf)), qPrintable(run.out));
    QVERIFY2(run.out.endsWith(QStringLiteral("共6根桩，计算完成5根，中止1根\n")), qPrintable(run.out));

    // The title page: the project, the piles, the signatures.
    const QString title = Poppler("pdftotext", {"-raw", "-enc", "UTF-8", "-f", "1", "-l", "1", pdf, "-"});
    for (const char* text : {"嵌岩桩竖向承载力计算书", "滨江花园二期", "3号楼", "施工图", "某建筑设计研究院",
                             "张三", "李四", "王五", "2026-12-13", "基桩 ZH1～ZH5，共5根", "DBJ 15-31-2016"})
        QVERIFY2(title.contains(QString::fromUtf8(text)), text);

    // Every computed pile's entry, in the schedule's order, with its own designation.
    const QStringList lines = Poppler("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"}).split(QLatin1Char('\n'));
    QStringList heads;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("1.基桩编号: "))) heads << line.simplified();
    QCOMPARE(heads, QStringList({"1.基桩编号: ZH1 / 设计桩号 ZH-01", "1.基桩编号: ZH2 / 设计桩号 ZH-02",
                                 "1.基桩编号: ZH3 / 设计桩号 ZH-03", "1.基桩编号: ZH4 / 设计桩号 ZH-04",
                                 "1.基桩编号: ZH5 / 设计桩号 ZH-05"}));

    // The load check under Ra, for the piles whose row gives Nk (ZH5's is empty), as
    // the window's book prints it.
    QStringList checks;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("竖向承载力验算"))) checks << line.simplified();
    QCOMPARE(checks, QStringList({"竖向承载力验算(Ra≥Nk): 满足", "竖向承载力验算(Ra≥Nk): 满足",
                                  "竖向承载力验算(Ra≥Nk): 满足", "竖向承载力验算(Ra≥Nk): 满足"}));

    // The document says who made it.
    const QString info = Poppler("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Author:\\s+某建筑设计研究院\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+嵌岩桩承载力计算 \\d"))), qPrintable(info));
}

void TestBatchBook::wrongOptionsOrNoPileKeepTheEarlierBook_data()
{
    QTest::addColumn<QStringList>("options");  // before the schedule
    QTest::addColumn<QString>("schedule");     // its text, in place of the example
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown project member") << QStringList{"--project", "bad.json"} << QString() << 2
                                            << QStringLiteral("中有未知的项“owner”");
    QTest::newRow("project file missing") << QStringList{"--project", "none.json"} << QString() << 2
                                          << QStringLiteral("无法打开");
    QTest::newRow("with --summary-only") << QStringList{"-s"} << QString() << 2
                                         << QStringLiteral("--pdf 与 --summary-only 不能同时使用");
    QTest::newRow("no pile computed")
        << QStringList{} << QStringLiteral("桩号,截面,尺寸1,尺寸2,强度取值,系数取值,插值依据,钻冲孔桩,折减系数,软质岩暴露,岩层数,lr_1,风化程度_1,完整程度_1,完整性指数_1,frk_1,C1_1,C2_1,qpa_1,qra_1\n"
                                           "ZH-06,圆桩,1000,,1,1,0,是,0.70,是,1,1.00,中风化,较完整,0.75,0,,,,\n")
        << 1 << QStringLiteral("未写出PDF计算书");
}

void TestBatchBook::wrongOptionsOrNoPileKeepTheEarlierBook()
{
    QFETCH(QStringList, options);
    QFETCH(QString, schedule);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QVERIFY(Write(dir_.filePath(QStringLiteral("bad.json")), "{\"projectName\": \"甲\", \"owner\": \"乙\"}"));
    QString scheduleFile = kSchedule;
    if (!schedule.isEmpty()) {
        scheduleFile = dir_.filePath(QStringLiteral("one.csv"));
        QVERIFY(Write(scheduleFile, schedule.toUtf8()));
    }
    const QString pdf = dir_.filePath(QStringLiteral("earlier.pdf"));
    QVERIFY(Write(pdf, "an earlier book"));
    for (QString& option : options)
        if (option.endsWith(QLatin1String(".json"))) option = dir_.filePath(option);
    const Run run = Batch(QStringList{"-q", "-o", dir_.filePath(QStringLiteral("out2")), "--pdf", pdf} + options
                          << scheduleFile);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(ReadAll(pdf), QByteArray("an earlier book"));
}

QTEST_GUILESS_MAIN(TestBatchBook)
#include "test_batchbook.moc"
