// The pile schedule: the three encodings, the header, each kind of bad row with its
// message while the other rows are read, and the example schedule of the repository.
#include <QStringEncoder>
#include <QtTest>

#include "io/Schedule.h"

namespace {

// A header of two layer groups, written out by hand.
const QString kHeader = QStringLiteral(
    "桩号,截面,尺寸1,尺寸2,强度取值,系数取值,插值依据,钻冲孔桩,折减系数,软质岩暴露,岩层数,"
    "lr_1,风化程度_1,完整程度_1,完整性指数_1,frk_1,C1_1,C2_1,qpa_1,qra_1,"
    "lr_2,风化程度_2,完整程度_2,完整性指数_2,frk_2,C1_2,C2_2,qpa_2,qra_2");
// A good row: the start inputs of the window, one layer.
const QString kGoodRow = QStringLiteral(
    "ZH-01,圆桩,1000,,,,,,,,1,1.00,中风化,较完整,0.75,25.00,0.50,0.04,8400.00,840.00,,,,,,,,,");

// Lets a test build its text once as a QString and feed it as GBK bytes as well as UTF-8, so both
// encodings are checked against the same expected fields.
QByteArray Gbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// Every test parses under the file name "桩表.csv", which the file-level messages in
// badFileIsRefused quote back.
bool Parse(const QByteArray& bytes, rockpile::Schedule& schedule, QString& error)
{
    return rockpile::ParseSchedule(bytes, QStringLiteral("桩表.csv"), 2, schedule, error);
}

}  // namespace

// Each slot ending in _data fills a table with QTest::newRow, and Qt Test then runs the slot of
// the same name without the suffix once per row, reading its columns with QFETCH.
class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void headerHelperMatchesDocumentedNames();
    void encodingsReadAlike_data();
    void encodingsReadAlike();
    void goodRowGivesStartInputs();
    void rowsReadEveryColumn();
    void badFileIsRefused_data();
    void badFileIsRefused();
    void badRowIsMarkedAndOthersRead_data();
    void badRowIsMarkedAndOthersRead();
    void quotedFieldsAndLineNumbers();
    void exampleScheduleReads();
    void longScheduleReadsWhole_data();
    void longScheduleReadsWhole();
    void optionalColumnsRead();
    void optionalColumnsFaults_data();
    void optionalColumnsFaults();
};

// The header has 11 fixed columns and then one group of 9 columns per layer, each name suffixed
// with the layer number: with 2 layers that is 11 + 2 × 9 = 29 columns, exactly kHeader.
void TestSchedule::headerHelperMatchesDocumentedNames()
{
    QCOMPARE(rockpile::ScheduleHeader(2), kHeader);
}

// The same two rows in four byte forms: UTF-8, UTF-8 behind a byte order mark, GBK with CR LF and
// GBK with bare LF. The second row names its modes by their item texts instead of their numbers
// and leaves the reduction factor blank.
void TestSchedule::encodingsReadAlike_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = kHeader + "\r\n" + kGoodRow + "\r\n" +
                         QStringLiteral("甲,矩形桩,1200,1500,岩样天然湿度单轴抗压强度,程序自动插值,岩体完整程度,否,,否,1,1,微风化,较破碎,,30,,,,,,,,,,,,,") + "\r\n";
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("GBK") << Gbk(text);
    QTest::newRow("GBK, LF line ends") << Gbk(QString(text).remove(QLatin1Char('\r')));
}

void TestSchedule::encodingsReadAlike()
{
    QFETCH(QByteArray, bytes);
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(Parse(bytes, schedule, error), qPrintable(error));
    QCOMPARE(int(schedule.rows.size()), 2);
    const rockpile::ScheduleRow& row = schedule.rows[1];
    QCOMPARE(row.error, QString());
    QCOMPARE(row.line, 3);
    QCOMPARE(row.inputs.pileNumber, std::string("甲"));
    QVERIFY(row.inputs.pile.sectionType == rockpile::SectionType::Rectangle);
    QCOMPARE(row.inputs.pile.a, std::string("1200"));
    QCOMPARE(row.inputs.pile.b, std::string("1500"));
    QVERIFY(!row.inputs.pile.boredPile);
    QVERIFY(!row.inputs.pile.softRockExposed);
    QCOMPARE(row.inputs.pile.reductionFactor, std::string("0.70"));
    QCOMPARE(row.inputs.pile.layers[0].weathering, std::string("微风化"));
    QCOMPARE(row.inputs.pile.layers[0].integrityText, std::string("较破碎"));
}

// kGoodRow carries exactly the start values of the input page, with the mode and optional columns
// blank, so the whole parsed row must equal a default PageInputs that differs only in its pile
// number.
void TestSchedule::goodRowGivesStartInputs()
{
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(Parse((kHeader + "\n" + kGoodRow + "\n").toUtf8(), schedule, error), qPrintable(error));
    QCOMPARE(int(schedule.rows.size()), 1);
    rockpile::PageInputs expected;
    expected.pileNumber = "ZH-01";
    QVERIFY(schedule.rows[0].inputs == expected);
}

// Fills every column of both layer groups with distinct values to show where each lands: for an
// ellipse 尺寸1 goes to d and 尺寸2 to c, 系数取值 3 reads as Smaller, 插值依据 1 as IntegrityIndex, and layer
// count 2 reads the second group too.
void TestSchedule::rowsReadEveryColumn()
{
    // Blanks around a field are dropped, the ideographic and the no-break space too.
    const QString row = QStringLiteral(
        "\u3000P\u00A0,椭圆桩, 1100 ,600,1,3,1,是,0.85,否,2,1.5,中风化,破碎,0.3,20,0.4,0.03,100,10,"
        "2.5,微风化,完整,0.9,40,0.6,0.05,200,20");
    rockpile::Schedule schedule;
    QString error;
    // The row has no line end after it; the last line of a file is read all the same.
    QVERIFY(Parse((kHeader + "\n" + row).toUtf8(), schedule, error));
    QCOMPARE(schedule.rows[0].inputs.pileNumber, std::string("P"));
    const rockpile::PileInput& pile = schedule.rows[0].inputs.pile;
    QVERIFY(pile.sectionType == rockpile::SectionType::Ellipse);
    QCOMPARE(pile.d, std::string("1100"));
    QCOMPARE(pile.c, std::string("600"));
    QVERIFY(pile.coefficientMode == rockpile::CoefficientMode::Smaller);
    QVERIFY(pile.interpolationBasis == rockpile::InterpolationBasis::IntegrityIndex);
    QCOMPARE(pile.reductionFactor, std::string("0.85"));
    // Layer groups map in header order: the _2 columns fill layers[1] and the _1 columns
    // layers[0].
    QVERIFY(pile.layers[1] == (rockpile::RockLayer{"2.5", "微风化", "完整", "0.9", "40", "0.6", "0.05", "200", "20"}));
    QVERIFY(pile.layers[0] == (rockpile::RockLayer{"1.5", "中风化", "破碎", "0.3", "20", "0.4", "0.03", "100", "10"}));
}

// Faults of the whole file: every message starts with the file name in quotes, and a row of only
// commas counts as a blank line, so such a file still has no header.
void TestSchedule::badFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString f = QStringLiteral("桩表文件“桩表.csv”");
    QTest::newRow("empty") << QByteArray() << f + "是空文件，没有表头行";
    QTest::newRow("blank lines only") << QByteArray("\r\n,,,\r\n") << f + "是空文件，没有表头行";
    QTest::newRow("header only") << (kHeader + "\r\n").toUtf8() << f + "只有表头行，没有桩";
    QTest::newRow("GBK behind a UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF") + Gbk(kHeader + "\n" + kGoodRow)
        << f + "以UTF-8标记开头，但内容不是有效的UTF-8文本";
    QTest::newRow("neither UTF-8 nor GBK") << QByteArray("\xFF\xFE\x41\x00") << f + "既不是UTF-8也不是GBK编码的文本";
    // Column numbers count from 1: frk_1 is column 16, the fifth of the first layer group after
    // the 11 fixed columns.
    QTest::newRow("misnamed column")
        << (QString(kHeader).replace(QStringLiteral("frk_1"), QStringLiteral("frk1")) + "\n" + kGoodRow).toUtf8()
        << f + "的表头第16列为“frk1”，应为“frk_1”（表头第一行须为：" + rockpile::ScheduleHeader(1) + "）";
    // section(',', 0, 24) keeps the first 25 columns, 11 fixed plus 14 layer columns, which is no
    // whole number of 9-column groups.
    QTest::newRow("incomplete layer group")
        << (kHeader.section(QLatin1Char(','), 0, 24) + "\n" + kGoodRow).toUtf8()
        << f + "的表头有25列，应为11列加每层9列（1至9层）";
    // Both positions are named: the first Nk follows 岩层数 as column 12, the second comes after
    // 求嵌岩深度 as column 14.
    QTest::newRow("an optional column twice")
        << (QString(kHeader).replace(QStringLiteral("岩层数,"), QStringLiteral("岩层数,Nk,求嵌岩深度,Nk,")) + "\n" + kGoodRow).toUtf8()
        << f + "的表头有两个“Nk”列（第12列和第14列）";
    // An optional column may only stand between 岩层数 and the first layer group; after the two
    // groups, column 30 is where lr_3 would have to start.
    QTest::newRow("an optional column among the layers")
        << (kHeader + ",Nk\n" + kGoodRow).toUtf8()
        << f + "的表头第30列为“Nk”，应为“lr_3”（表头第一行须为：" + rockpile::ScheduleHeader(1) + "）";
    // Once an optional column has been read, the next unknown name is checked as the start of the
    // layers, so 荷载 in column 13 is reported against lr_1.
    QTest::newRow("an unknown column after an optional one")
        << (QString(kHeader).replace(QStringLiteral("岩层数,"), QStringLiteral("岩层数,Nk,荷载,")) + "\n" + kGoodRow).toUtf8()
        << f + "的表头第13列为“荷载”，应为“lr_1”（表头第一行须为：" + rockpile::ScheduleHeader(1) + "）";
    QTest::newRow("open quote") << (kHeader + "\n\"ZH-01,圆桩").toUtf8() << f + "第2行起的引号没有闭合";
    // Found as the file is read, after the rows of its first blocks.
    QByteArray utf8 = (kHeader + "\n").toUtf8();
    while (utf8.size() < 600000) utf8 += (kGoodRow + "\n").toUtf8();
    QTest::newRow("GBK after blocks of UTF-8") << utf8 + Gbk(kGoodRow) << f + "既不是UTF-8也不是GBK编码的文本";
    // The 600000 blank lines are valid in either encoding, so only the last line, at the very end,
    // fits neither.
    QTest::newRow("neither encoding after blocks of ASCII")
        << QByteArray(kHeader.toUtf8() + "\n" + QByteArray(600000, '\n') + "\xFF\xFF,\n")
        << f + "既不是UTF-8也不是GBK编码的文本";
}

void TestSchedule::badFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    rockpile::Schedule schedule;
    schedule.rows.resize(1);
    schedule.rows[0].line = 99;
    QString error;
    QVERIFY(!Parse(bytes, schedule, error));
    QCOMPARE(error, message);
    QCOMPARE(int(schedule.rows.size()), 1);
    QCOMPARE(schedule.rows[0].line, 99);
}

void TestSchedule::badRowIsMarkedAndOthersRead_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("message");
    // with(column, value) replaces one field of kGoodRow, the column counted from 0: 2 is 尺寸1, 8
    // 折减系数, 10 岩层数 and 15 frk_1.
    const auto with = [](int column, const char* value) {
        QStringList fields = kGoodRow.split(QLatin1Char(','));
        fields[column] = QString::fromUtf8(value);
        return fields.join(QLatin1Char(','));
    };
    // kGoodRow ends with a comma before an empty last field, so dropping its last character leaves
    // 28 fields and appending a comma gives 30.
    QTest::newRow("a column too few") << kGoodRow.left(kGoodRow.size() - 1) << "第3行：有28列，表头有29列";
    QTest::newRow("a column too many") << kGoodRow + "," << "第3行：有30列，表头有29列";
    QTest::newRow("text in a size") << with(2, "1000mm") << "第3行：“尺寸1”列的“1000mm”不是数值";
    QTest::newRow("text in frk") << with(15, "二十五") << "第3行：“frk_1”列的“二十五”不是数值";
    // A comma in an unquoted value splits it in two, so the column count is reported before any
    // field is read as a number.
    QTest::newRow("text in qra") << with(19, "1,0") << "第3行：有30列，表头有29列";
    QTest::newRow("text in the factor") << with(8, "七成") << "第3行：“折减系数”列的“七成”不是数值";
    QTest::newRow("unknown section") << with(1, "方桩") << "第3行：截面“方桩”未知，应为圆桩、椭圆桩或矩形桩";
    QTest::newRow("no section") << with(1, "") << "第3行：截面“”未知，应为圆桩、椭圆桩或矩形桩";
    QTest::newRow("unknown strength mode") << with(4, "2")
        << "第3行：“强度取值”列的“2”未知，应为0至1或基岩桩侧、桩端阻力特征值、岩样天然湿度单轴抗压强度";
    QTest::newRow("unknown coefficient mode") << with(5, "自动")
        << "第3行：“系数取值”列的“自动”未知，应为0至3或人工指定系数、程序自动插值、自动插值与人工指定取大值、自动插值与人工指定取小值";
    QTest::newRow("yes or no") << with(7, "Y") << "第3行：“钻冲孔桩”列的“Y”应为是或否";
    QTest::newRow("layer count 0") << with(10, "0") << "第3行：岩层数“0”应为1至9的整数";
    QTest::newRow("layer count text") << with(10, "一") << "第3行：岩层数“一”应为1至9的整数";
    // Layer count 3 is a valid number, but kHeader holds only two layer groups.
    QTest::newRow("more layers than the header") << with(10, "3") << "第3行：岩层数为3，但表头只有2层的列";
}

// rows[2].line is 4, so the bad row still takes its slot and its line, and the good rows on either
// side read as before.
void TestSchedule::badRowIsMarkedAndOthersRead()
{
    QFETCH(QString, row);
    QFETCH(QString, message);
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(Parse((kHeader + "\r\n" + kGoodRow + "\r\n" + row + "\r\n" + kGoodRow + "\r\n").toUtf8(),
                   schedule, error), qPrintable(error));
    QCOMPARE(int(schedule.rows.size()), 3);
    QCOMPARE(schedule.rows[1].error, message);
    for (int i : {0, 2}) {
        QCOMPARE(schedule.rows[i].error, QString());
        QCOMPARE(schedule.rows[i].inputs.pile.d, std::string("1000"));
    }
    QCOMPARE(schedule.rows[2].line, 4);
}

// The quoted first field holds a comma, a doubled quote and a line break, which must read back as
// A,"1", a line break and 东, and the blank line that follows yields no row of its own.
void TestSchedule::quotedFieldsAndLineNumbers()
{
    const QString text = kHeader + "\n" + QStringLiteral("\"A,\"\"1\"\"\n东\",") + kGoodRow.section(QLatin1Char(','), 1) +
                         "\n\n" + kGoodRow + "\n";
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(Parse(text.toUtf8(), schedule, error), qPrintable(error));
    QCOMPARE(int(schedule.rows.size()), 2);
    QCOMPARE(schedule.rows[0].inputs.pileNumber, std::string("A,\"1\"\n东"));
    // A row keeps the number of the line it starts on, even when a quoted field runs over several
    // lines.
    QCOMPARE(schedule.rows[0].line, 2);
    // The quoted line break and the blank line count as lines of the file.
    QCOMPARE(schedule.rows[1].line, 5);
}

// Reads the two example files from the source tree through ReadSchedule, which takes a path; the
// schedule object is reused and the second read still yields 6 rows, so reading replaces the
// earlier rows.
void TestSchedule::exampleScheduleReads()
{
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(rockpile::ReadSchedule(QStringLiteral(ROCKPILE_SOURCE_DIR "/examples/schedule.csv"), 2, schedule, error),
             qPrintable(error));
    QCOMPARE(int(schedule.rows.size()), 6);
    for (const rockpile::ScheduleRow& row : schedule.rows) QCOMPARE(row.error, QString());
    QCOMPARE(schedule.rows[0].inputs.nk, std::string("9000"));
    QVERIFY(rockpile::ReadSchedule(QStringLiteral(ROCKPILE_SOURCE_DIR "/examples/schedule_solve.csv"), 2, schedule, error));
    QCOMPARE(int(schedule.rows.size()), 6);
    for (const rockpile::ScheduleRow& row : schedule.rows) QCOMPARE(row.error, QString());
}

// A schedule larger than the blocks it is read in: a quoted name of many lines longer
// than a block, then thousands of rows; in each encoding and with either line end.
void TestSchedule::longScheduleReadsWhole_data()
{
    QString name;
    // With three bytes per 东 in UTF-8 and two in GBK, the name alone is 449100 or 299400 bytes
    // plus 300 line ends, all inside one quoted field.
    for (int i = 0; i < 300; ++i) name += QString(499, QChar(0x4E1C)) + QLatin1Char('\n');  // 东
    QString text = kHeader + "\n\"" + name + "\"," + kGoodRow.section(QLatin1Char(','), 1) + "\n";
    // 4000 copies of the good row follow the long one; the test body checks that each byte form
    // exceeds 600000 bytes.
    for (int i = 0; i < 4000; ++i) text += kGoodRow + "\n";
    text += QStringLiteral("末,圆桩,1000,,,,,,,,1,1.00,中风化,较完整,0.75,0,,,,,,,,,,,,,\n");

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8, LF") << text.toUtf8();
    QTest::newRow("UTF-8 with byte order mark, CR LF")
        << "\xEF\xBB\xBF" + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8();
    QTest::newRow("GBK, CR LF") << Gbk(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    // Bare CR line ends count as line ends too: the line numbers checked in the test are the same
    // for all four forms.
    QTest::newRow("GBK, CR") << Gbk(QString(text).replace(QLatin1Char('\n'), QLatin1Char('\r')));
}

void TestSchedule::longScheduleReadsWhole()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(bytes.size() > 600000);
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(Parse(bytes, schedule, error), qPrintable(error));
    QCOMPARE(int(schedule.rows.size()), 4002);
    QCOMPARE(schedule.rows[0].line, 2);
    QCOMPARE(QString::fromStdString(schedule.rows[0].inputs.pileNumber).count(QChar(0x4E1C)), 300 * 499);
    QCOMPARE(schedule.rows[1].line, 303);
    QCOMPARE(schedule.rows[1].inputs.pileNumber, std::string("ZH-01"));
    QCOMPARE(schedule.rows[4000].line, 4302);
    QCOMPARE(schedule.rows[4001].line, 4303);
    QCOMPARE(schedule.rows[4001].inputs.pileNumber, std::string("末"));
    for (int i = 0; i < 4002; ++i) QCOMPARE(schedule.rows[i].error, QString());

    // The reader gives the same rows one at a time.
    rockpile::ScheduleReader reader(bytes, QStringLiteral("桩表.csv"), 2);
    // The reader is used as open, then next until it returns false; right after open anyRow() is
    // false, and an empty error() after the last next marks a normal end rather than a failure.
    QVERIFY(reader.open(error));
    QVERIFY(!reader.anyRow());
    rockpile::ScheduleRow row;
    for (int i = 0; i < 4002; ++i) {
        QVERIFY(reader.next(row));
        QCOMPARE(row.line, schedule.rows[i].line);
        QVERIFY(row.inputs == schedule.rows[i].inputs);
    }
    QVERIFY(!reader.next(row));
    QCOMPARE(reader.error(), QString());
}

void TestSchedule::optionalColumnsRead()
{
    // In any order, each optional column at most once, between the fixed columns and
    // the layers.
    const QString header = QString(kHeader).replace(QStringLiteral("岩层数,"),
                                                    QStringLiteral("岩层数,最小嵌岩深度,Nk,求嵌岩深度,嵌岩深度步长,"));
    // head is columns 0 to 10, the 11 fixed fields, and layers is column 11 on, so the optional
    // values slot in between them.
    const QString head = kGoodRow.section(QLatin1Char(','), 0, 10);
    const QString layers = kGoodRow.section(QLatin1Char(','), 11);
    // Three rows: all four values given, with " 9000 " trimmed; Nk, step and minimum blank with 否;
    // and everything blank. A blank 求嵌岩深度 leaves solve without a value, while 否 gives false.
    const QStringList rows = {head + ",1.5, 9000 ,是,0.05," + layers, head + ",,,否,," + layers,
                              head + ",,,,," + layers};
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(Parse((header + "\n" + rows.join(QLatin1Char('\n'))).toUtf8(), schedule, error), qPrintable(error));
    QCOMPARE(int(schedule.rows.size()), 3);
    // The optional columns must not shift the layer fields: every row still has one layer with frk
    // 25.00.
    for (const rockpile::ScheduleRow& row : schedule.rows) {
        QCOMPARE(row.error, QString());
        QCOMPARE(row.inputs.pile.layers.size(), std::size_t(1));
        QCOMPARE(row.inputs.pile.layers[0].frk, std::string("25.00"));
    }
    QCOMPARE(schedule.rows[0].inputs.nk, std::string("9000"));
    QVERIFY(schedule.rows[0].solve == std::optional<bool>(true));
    QCOMPARE(schedule.rows[0].depthStep, std::string("0.05"));
    QCOMPARE(schedule.rows[0].minimumDepth, std::string("1.5"));
    QCOMPARE(schedule.rows[1].inputs.nk, std::string());
    QVERIFY(schedule.rows[1].solve == std::optional<bool>(false));
    QVERIFY(!schedule.rows[2].solve);
    // A schedule without them reads no load and leaves the search to the run.
    QVERIFY(Parse((kHeader + "\n" + kGoodRow).toUtf8(), schedule, error));
    QCOMPARE(schedule.rows[0].inputs.nk, std::string());
    QVERIFY(!schedule.rows[0].solve);
}

// Nk must be a number above 0 and at most 100000000 kN; 1e999 lies past that bound and gets the
// range message rather than the not-a-number one.
void TestSchedule::optionalColumnsFaults_data()
{
    QTest::addColumn<QString>("values");   // Nk, 求嵌岩深度, 嵌岩深度步长, 最小嵌岩深度
    QTest::addColumn<QString>("message");
    QTest::newRow("Nk text") << "abc,,," << "第2行：单桩竖向力特征值Nk“abc”不是有效数值";
    QTest::newRow("Nk zero") << "0,,," << "第2行：单桩竖向力特征值Nk应大于0";
    QTest::newRow("Nk negative") << "-100,,," << "第2行：单桩竖向力特征值Nk应大于0";
    QTest::newRow("Nk huge") << "1e999,,," << "第2行：单桩竖向力特征值Nk超出范围，应不大于100000000kN";
    QTest::newRow("solve unknown") << "9000,也许,," << "第2行：“求嵌岩深度”列的“也许”应为是或否";
    QTest::newRow("step text") << "9000,是,一分米," << "第2行：“嵌岩深度步长”列的“一分米”不是数值";
    QTest::newRow("minimum text") << "9000,是,,1m" << "第2行：“最小嵌岩深度”列的“1m”不是数值";
}

// A fault in an optional column is a row error: the parse still succeeds and the fixed fields,
// such as the pile number, are read.
void TestSchedule::optionalColumnsFaults()
{
    QFETCH(QString, values);
    QFETCH(QString, message);
    const QString header = QString(kHeader).replace(QStringLiteral("岩层数,"),
                                                    QStringLiteral("岩层数,Nk,求嵌岩深度,嵌岩深度步长,最小嵌岩深度,"));
    const QString row = kGoodRow.section(QLatin1Char(','), 0, 10) + "," + values + "," +
                        kGoodRow.section(QLatin1Char(','), 11);
    rockpile::Schedule schedule;
    QString error;
    QVERIFY2(Parse((header + "\n" + row).toUtf8(), schedule, error), qPrintable(error));
    QCOMPARE(schedule.rows[0].error, message);
    QCOMPARE(schedule.rows[0].inputs.pileNumber, std::string("ZH-01"));
}

// Runs the slots with a console application object, as no widget is needed; the .moc include below
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchedule)
#include "test_schedule.moc"
