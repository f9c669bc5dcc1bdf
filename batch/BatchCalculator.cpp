/*
 * Runs the batch from the command line: readCommandLine fills options_, then one reader thread, up
 * to eight working threads and the calling thread pass piles through an OrderedBatches pipeline.
 * The reader turns files and schedule rows into Items. Workers calculate them, number the entries
 * that enter the reports, and encode them. The calling thread takes the batches in read order into
 * OutputFiles, the summary and the optional PDF book. options_ is written only before the threads
 * start and is only read while they run, and the counters, outputs_ and book state are touched
 * only on the calling thread. The free functions split the window's compute run into a calculation
 * and a report step.
 */
#include "batch/BatchCalculator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <algorithm>
#include <thread>

#include "batch/OrderedBatches.h"
#include "book/Book.h"
#include "core/ComputePile.h"
#include "core/LoadCheck.h"
#include "files/GbkEncoder.h"
#include "files/QtTranslations.h"
#include "files/ResultFile.h"
#include "io/InputFile.h"
#include "io/Schedule.h"
#include "report/Format.h"
#include "report/LoadTexts.h"
#include "report/PageAfterRun.h"
#include "report/RunTexts.h"
#include "report/Texts.h"
#include "rockpile/Version.h"

#ifndef ROCKPILE_VERSION
// The --version answer of the batch program is this macro, so a build that does not define it
// prints 0; the PDF book takes kProgramVersion instead.
#define ROCKPILE_VERSION "0"
#endif

namespace rockpile {

namespace {

// The prefix of every error line and of every progress line.
const QString kProgram = QStringLiteral("rockpile-batch");

// Qt's own texts (the command-line parser's messages) in Chinese, as every message of
// the program is: Qt's translations, loaded once for the process.
void LoadQtTranslations()
{
    // The flag is set only once an application exists, so a call made before the application
    // leaves a later call free to load.
    static bool loaded = false;
    if (loaded || !QCoreApplication::instance()) return;
    loaded = true;
    InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Chinese, QLocale::China));
}

// QString::toStdString converts to UTF-8, the encoding in which the summary and the core's texts
// are handled.
std::string Utf8(const QString& text) { return text.toStdString(); }

QString HelpText()
{
    return QStringLiteral(
        "用法: rockpile-batch [选项] -o 输出文件夹 文件...\n"
        "\n"
        "按桩表（.csv）或输入文件（.json）批量计算嵌岩桩单桩竖向承载力特征值，\n"
        "在输出文件夹中写出计算书（文本、表格，与主程序依次计算这些桩后存盘的文件逐字节相同）\n"
        "和汇总表。桩表的Nk列（或输入文件的nk）给出单桩竖向力特征值时，汇总表另列Ra/Nk及是否满足。\n"
        "\n"
        "选项:\n"
        "  -o, --output <文件夹>    输出文件夹，不存在时新建\n"
        "  -p, --precision <0-4>    结果精度：0 两位小数，1 一位小数，2 个位取整（默认），\n"
        "                           3 十位取整，4 百位取整；输入文件（.json）不给此项时用文件中的精度\n"
        "  -s, --summary-only       只写汇总表，不写计算书\n"
        "      --solve              求嵌岩深度：以各桩的岩层为岩层剖面，求承载力Ra≥Nk的最小嵌岩深度\n"
        "                           （须给出Nk），计算书为求得的嵌岩桩的；桩表的“求嵌岩深度”列可逐桩指定\n"
        "      --step <m>           嵌岩深度步长，0.01～1m，默认0.1m（桩表的“嵌岩深度步长”列优先）\n"
        "      --min-depth <m>      最小嵌岩深度，默认无（桩表的“最小嵌岩深度”列优先）\n"
        "  -q, --quiet              不显示进度\n"
        "      --pdf <文件>          另将全部桩的计算书写成一个PDF文件（与主程序导出的相同）\n"
        "      --project <文件>      计算书首页的工程信息：JSON文件，项为 projectName、subItem、\n"
        "                           designStage、designUnit、calculatedBy、checkedBy、approvedBy、date，\n"
        "                           或一个输入文件（取其中的“project”）\n"
        "  -h, --help               显示本说明\n"
        "  -v, --version            显示版本\n"
        "\n"
        "退出状态: 0 全部计算并存盘；1 有桩计算中止或文件无法读写；2 命令行有错。\n");
}

// The step and the minimum depth of the command line checked by the rules of the depth
// search, which checks them before the profile: a request without layers is refused by
// them first, else for its layers. Empty when they are good.
std::string DepthOptionFault(const std::string& step, const std::string& minimumDepth)
{
    // The probe has an empty pile and a Nk of "1", so only the step and minimum-depth checks can
    // fail for a reason of their own; for example a step of "2" yields an error that starts with
    // kDepthStepFieldName.
    const SocketDepth probe = SolveSocketDepth(PileInput(), DepthRequest{"1", step, minimumDepth});
    const std::string_view error = probe.error;
    // Any other error is the expected refusal of the empty profile and means both options are
    // good.
    if (error.starts_with(kDepthStepFieldName) || error.starts_with(kMinimumDepthFieldName)) return probe.error;
    return std::string();
}

}  // namespace

PileRun RunPile(const PageInputs& inputs, ReportModel* reports, const std::string& timeStamp)
{
    // An empty ReportStep makes the other overload calculate without a snapshot, so nothing is
    // reported.
    if (!reports) return RunPile(inputs, ReportStep());
    return RunPile(inputs, [&](const ReportSnapshot& snapshot, const PileResult& result) {
        // After a successful append the entry's number is the model's new count: the third entry
        // appended gets 3. A refusal gives 0.
        return reports->AppendReports(snapshot, result, timeStamp) ? reports->reportCount() : 0;
    });
}

PileCalculation CalculatePile(const PageInputs& inputs, bool forReports)
{
    PileCalculation calculation;
    PileRun& run = calculation.run;
    const PileInput& pile = inputs.pile;
    const bool rectangle = pile.sectionType == SectionType::Rectangle;
    // The size texts start as typed: sides a and b for a rectangle, d and c otherwise.
    run.sizeText1 = rectangle ? pile.a : pile.d;
    run.sizeText2 = rectangle ? pile.b : pile.c;

    // Events are replayed in order: "show A, clear, show B" leaves B, and "show A, clear" leaves
    // an empty message.
    const ComputeOutcome outcome = ComputePile(pile);
    // The status line as the run leaves it: the last message after the last emptying.
    for (const StatusEvent& event : outcome.events) {
        if (event.type == StatusEvent::Type::ShowMessage) run.message = event.text;
        if (event.type == StatusEvent::Type::ClearStatusLine) run.message.clear();
    }
    // An exchange of rectangle sides replaces both texts with the corrected numbers. When there
    // are several exchanges, the last one wins.
    for (const Correction& correction : outcome.corrections)
        if (correction.kind == Correction::Kind::ExchangeSides) {
            run.sizeText1 = FormatGeneral(correction.newA);
            run.sizeText2 = FormatGeneral(correction.newB);
        }
    // A stopped calculation ends here with ok still false, no result fields, no load check and no
    // snapshot, and its stop error replaces any status message.
    if (outcome.stopped()) {
        run.message = *outcome.stopError;
        return calculation;
    }
    // The fields are formatted by precision mode 0 to 4, as given on the command line, in the file
    // or in the schedule.
    const ResultFieldTexts fields = FormatResultFields(outcome.result, inputs.precisionMode);
    run.rpa = fields.rpa;
    run.ra = fields.ra;
    run.percent = fields.percent;
    run.verdict = outcome.result.verdict;
    run.ok = true;
    // The load columns are filled only when Nk is given; otherwise they stay empty in the summary.
    const LoadReading load = ReadLoad(inputs.nk);
    if (load.given()) {
        const LoadCheck check = CheckLoad(outcome.result.ra, load.value);
        run.nk = LoadValueText(load.value);
        run.ratio = LoadRatioText(check);
        run.check = std::string(LoadVerdictText(check));
    }
    // Only a run meant for reports carries the snapshot and the result that EnterReports hands to
    // the report step.
    if (forReports) {
        calculation.snapshot = SnapshotAfterRun(pile, outcome, inputs.precisionMode);
        // The pile's own designation and its load are no inputs of the calculation; the
        // book shows them (the load with its check under Ra, as the window's book does).
        calculation.snapshot->pileNumber = inputs.pileNumber;
        if (load.given()) calculation.snapshot->nk = inputs.nk;
        calculation.result = outcome.result;
    }
    return calculation;
}

PileCalculation SolvePile(const PageInputs& inputs, const DepthRequest& request, bool forReports)
{
    const SocketDepth answer = SolveSocketDepth(inputs.pile, request);
    PileCalculation calculation;
    // A socket exists when a depth was found, or when none sufficed but a largest-Ra socket ends
    // in a layer (endLayer ≥ 0). Bad requests, rejected profiles and NotEnough without a layer get
    // only the input size texts.
    const bool socket = answer.end == DepthEnd::Found || (answer.end == DepthEnd::NotEnough && answer.endLayer >= 0);
    if (socket) {
        // The socket found goes through the same calculation and report step as a pile
        // that is checked; the socket of the largest Ra is shown but not reported.
        PageInputs solved = inputs;
        solved.pile = answer.socket;
        // A NotEnough socket is calculated for its fields but is never given a snapshot, so it
        // never enters the reports.
        calculation = CalculatePile(solved, forReports && answer.found());
    } else {
        const PileInput& pile = inputs.pile;
        const bool rectangle = pile.sectionType == SectionType::Rectangle;
        calculation.run.sizeText1 = rectangle ? pile.a : pile.d;
        calculation.run.sizeText2 = rectangle ? pile.b : pile.c;
    }
    PileRun& run = calculation.run;
    // Bad requests and rejected profiles end with the solver's error alone and never reach
    // SocketDepthText below.
    switch (answer.end) {
    case DepthEnd::BadRequest:
    case DepthEnd::ProfileRejected:
        run.ok = false;
        run.message = answer.error;
        return calculation;
    case DepthEnd::Found:
        run.hr = answer.hrText;
        run.endLayer = LayerNameText(answer.endLayer);
        break;
    case DepthEnd::NotEnough:
        // NotEnough counts as a completed pile even when no socket was calculated; notEnough is
        // what the summary's closing count reads.
        run.ok = true;
        run.notEnough = true;
        break;
    }
    // The answer in one line, then what the calculation of the socket left in the
    // status line, if anything.
    std::string message = SocketDepthText(answer);
    // The messages are joined with a full-width semicolon: "X" and "Y" become "X；Y".
    if (!run.message.empty()) message += "；" + run.message;
    run.message = std::move(message);
    return calculation;
}

namespace {

// As in the window: a layer cell that does not read as a number keeps the calculation
// out of the reports, and the run ends with the message.
void RefuseReports(PileRun& run)
{
    // ok false makes the summary count the pile as failed and sets exit status 1.
    run.ok = false;
    run.message = std::string(kReportRefused);
}

}  // namespace

void EnterReports(PileCalculation& calculation, const ReportStep& report)
{
    // Nothing is entered when the run produced no snapshot (stopped, not for reports, or no depth
    // found) or when no step is given.
    if (!calculation.snapshot || !report) return;
    PileRun& run = calculation.run;
    run.entryNumber = report(*calculation.snapshot, calculation.result);
    // 0 from the step means the reports refused the entry.
    if (run.entryNumber == 0) RefuseReports(run);
}

PileRun RunPile(const PageInputs& inputs, const ReportStep& report)
{
    // The snapshot is asked for only when there is a step to receive it.
    PileCalculation calculation = CalculatePile(inputs, bool(report));
    EnterReports(calculation, report);
    return std::move(calculation.run);
}

// Both streams are held by reference for the life of the calculator.
BatchCalculator::BatchCalculator(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

BatchCalculator::~BatchCalculator() = default;

void BatchCalculator::print(const QString& text)
{
    // Each line is flushed at once so that progress shows while the run goes on.
    out_ << text << '\n';
    out_.flush();
}

void BatchCalculator::printErr(const QString& text)
{
    err_ << kProgram << QStringLiteral(": 错误: ") << text << '\n';
    err_.flush();
}

int BatchCalculator::execute(const QStringList& arguments)
{
    // Everything of the previous run is reset, so execute can be called again on the same object.
    options_ = Options();
    outputs_.reset();
    refusedRows_.clear();
    piles_ = failed_ = notEnough_ = refusedFiles_ = status_ = 0;
    // A value here means help, version or a wrong command line, and no file is touched.
    if (const std::optional<int> done = readCommandLine(arguments)) return *done;

    // The piles pass from one thread that reads the files in order, through a thread per
    // core that calculates them and makes and converts their report entries (the bulk of
    // the work), to this thread, which writes them in the order they were read.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // hardware_concurrency may return 0, and the clamp turns that into one worker; eight cores or
    // more give 8 workers and a second pipeline argument of 20.
    Pipeline pipeline(kBatchSize, 2 * workers + 4);
    // The lambdas capture this and the pipeline by reference; both outlive the threads because
    // every thread is joined before execute returns.
    std::thread reader([&] { readFiles(pipeline); });
    std::vector<std::thread> working;
    for (unsigned i = 0; i < workers; ++i) working.emplace_back([&] { work(pipeline); });
    bool complete = true;
    try {
        std::vector<Item> batch;
        // A false from takeItem (a bad file, a failed output) stops taking further items.
        while (complete && pipeline.next(batch))
            for (Item& item : batch)
                if (!takeItem(item)) {
                    complete = false;
                    break;
                }
    } catch (const std::bad_alloc&) {
        printErr(QStringLiteral("内存不足，计算中止"));
        status_ = 1;
        complete = false;
    }
    // The pipeline is stopped before the joins. The reader ends when add returns false and each
    // worker when take does, even when this loop ended early.
    pipeline.stop();
    for (std::thread& thread : working) thread.join();
    reader.join();
    // The outputs and the book are written only after every thread has ended, on this thread
    // alone.
    writeOutputs(complete);
    return sumUp();
}

std::optional<int> BatchCalculator::readCommandLine(const QStringList& arguments)
{
    // Translations come first so that the parser's own errors appear in Chinese.
    LoadQtTranslations();
    QCommandLineParser parser;
    // Compact short options: "-sq" means -s and -q, and a single-dash word is never a long option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("folder"));
    const QCommandLineOption precision(QStringList{QStringLiteral("p"), QStringLiteral("precision")},
                                       QString(), QStringLiteral("mode"));
    const QCommandLineOption summaryOnly(QStringList{QStringLiteral("s"), QStringLiteral("summary-only")});
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("file"));
    const QCommandLineOption project(QStringLiteral("project"), QString(), QStringLiteral("file"));
    parser.addOptions({output, precision, summaryOnly, quiet, help, version, pdf, project});

    // Every command-line fault prints the help hint and gives exit status 2.
    const auto wrong = [&](const QString& text) {
        printErr(text + QStringLiteral("\n用 rockpile-batch --help 查看用法。"));
        return 2;
    };
    const QCommandLineOption solve(QStringLiteral("solve"));
    const QCommandLineOption step(QStringLiteral("step"), QString(), QStringLiteral("m"));
    const QCommandLineOption minimumDepth(QStringLiteral("min-depth"), QString(), QStringLiteral("m"));
    parser.addOptions({solve, step, minimumDepth});

    // parse() rather than process(): unknown options come back as text, and the run ends with
    // status 2 instead of Qt exiting the process.
    if (!parser.parse(arguments)) return wrong(parser.errorText());
    // Help and version are answered before any other check, even without -o or files.
    if (parser.isSet(help)) {
        out_ << HelpText();
        out_.flush();
        return 0;
    }
    if (parser.isSet(version)) {
        print(kProgram + QLatin1Char(' ') + QStringLiteral(ROCKPILE_VERSION));
        return 0;
    }
    // "x" fails toInt, and "5" is out of range; both end the run with status 2.
    if (parser.isSet(precision)) {
        bool ok = false;
        options_.precisionGiven = true;
        options_.precisionMode = parser.value(precision).toInt(&ok);
        if (!ok || options_.precisionMode < 0 || options_.precisionMode > 4)
            return wrong(QStringLiteral("精度“%1”应为0至4").arg(parser.value(precision)));
    }
    options_.solve = parser.isSet(solve);
    // An option not given yields an empty string, which means no command-line step or minimum
    // depth.
    options_.depthStep = Utf8(parser.value(step));
    options_.minimumDepth = Utf8(parser.value(minimumDepth));
    // The depth options are checked before -o and the files, so a bad --step is reported first.
    if (const std::string fault = DepthOptionFault(options_.depthStep, options_.minimumDepth); !fault.empty())
        return wrong(QString::fromStdString(fault));
    if (!parser.isSet(output)) return wrong(QStringLiteral("缺少输出文件夹（-o 文件夹）"));
    options_.files = parser.positionalArguments();
    if (options_.files.isEmpty()) return wrong(QStringLiteral("没有给出桩表或输入文件"));
    options_.folder = parser.value(output);
    options_.summaryOnly = parser.isSet(summaryOnly);
    options_.quiet = parser.isSet(quiet);
    options_.pdf = parser.value(pdf);
    // A given but empty value, as in "--pdf=", is refused.
    if (parser.isSet(pdf) && options_.pdf.isEmpty()) return wrong(QStringLiteral("--pdf 需要文件名"));
    if (!options_.pdf.isEmpty() && options_.summaryOnly)
        return wrong(QStringLiteral("--pdf 与 --summary-only 不能同时使用：只写汇总表时没有计算书"));
    // Writing a PDF needs a QGuiApplication; a process with only a QCoreApplication is refused
    // here, before any work.
    if (!options_.pdf.isEmpty() && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return wrong(QStringLiteral("写PDF计算书需要图形库（QGuiApplication），本进程没有"));
    if (parser.isSet(project)) {
        QString error;
        // A project file that cannot be read is a command-line error (status 2), and its text is
        // the reader's error.
        if (!ReadProjectFile(parser.value(project), options_.project, error)) return wrong(error);
    }
    return std::nullopt;
}

void BatchCalculator::readFiles(Pipeline& queue) const
{
    try {
        for (const QString& path : options_.files) {
            // The suffix is compared case-insensitively with kInputFileSuffix, and every other
            // file is read as a schedule.
            const bool inputFile =
                QFileInfo(path).suffix().compare(QLatin1String(kInputFileSuffix), Qt::CaseInsensitive) == 0;
            // Reading stops at a file whose reader returns false, and later files are not read.
            if (!(inputFile ? readInputFile(path, queue) : readSchedule(path, queue))) break;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading becomes a BadFile item, which stops the run when the
        // calling thread takes it.
        Item stop;
        stop.kind = Item::Kind::BadFile;
        stop.error = QStringLiteral("内存不足，计算中止");
        queue.add(std::move(stop));
    }
    // finish is reached on every path, including after a break, so the working threads can see the
    // end of the input.
    queue.finish();
}

void BatchCalculator::work(Pipeline& pipeline) const
{
    // Each worker has its own encoder, so no encoder is shared between threads.
    GbkEncoder encoder;
    Pipeline::Batch batch;
    while (pipeline.take(batch)) {
        bool counted = false;
        try {
            std::uint64_t entering = 0;
            for (Item& item : batch.items)
                if (calculate(item)) ++entering;
            // The entries are numbered in the order of the piles, as the window numbers
            // them: by position among the calculations that entered the reports.
            std::uint64_t number = pipeline.count(batch, entering);
            // counted keeps the count to one call per batch; a batch that failed before counting
            // still counts 0 in the handler, which lets the later batches be numbered.
            counted = true;
            for (Item& item : batch.items)
                if (item.figures) makeEntry(item, static_cast<int>(++number), encoder);
        } catch (const std::bad_alloc&) {
            // The whole batch is replaced by one BadFile item, which stops the run where the
            // writer takes it.
            batch.items.clear();
            batch.items.push_back(FileItem(Item::Kind::BadFile, QString(), QStringLiteral("内存不足，计算中止")));
            if (!counted) pipeline.count(batch, 0);
        }
        // Every batch taken goes back through done, whether it succeeded or failed.
        pipeline.done(std::move(batch));
    }
}

bool BatchCalculator::calculate(Item& item) const
{
    // Refused rows and files, and piles with a bad load, pass through uncalculated.
    if (!item.toCalculate) return false;
    const bool forReports = !options_.summaryOnly;
    const PageInputs& inputs = item.inputs;
    if (!item.solve) {
        item.calculation = CalculatePile(inputs, forReports);
    } else {
        // A row's own step and minimum depth override the command line's when they are not empty;
        // the pile's Nk is the load the search must carry.
        const DepthRequest request{inputs.nk, item.depthStep.empty() ? options_.depthStep : item.depthStep,
                                   item.minimumDepth.empty() ? options_.minimumDepth : item.minimumDepth};
        item.calculation = SolvePile(inputs, request, forReports);
    }
    // The inputs are not used after the calculation, so the item carries only its results onward.
    item.inputs = PageInputs();
    PileCalculation& calculation = item.calculation;
    // Without a snapshot (summary only, stopped, or no depth found) the pile enters no report.
    if (!calculation.snapshot) return false;
    item.figures = ReadEntryFigures(*calculation.snapshot);
    if (item.figures) return true;
    // Figures that cannot be read refuse the pile as the window does; dropping the snapshot keeps
    // makeEntry from being called for it.
    RefuseReports(calculation.run);
    calculation.snapshot.reset();
    return false;
}

void BatchCalculator::makeEntry(Item& item, int number, GbkEncoder& encoder) const
{
    PileCalculation& calculation = item.calculation;
    const ReportSnapshot& snapshot = *calculation.snapshot;
    // Both the text and the table entry are encoded; only the text lines are also kept, and only
    // when --pdf asks for a book.
    const bool book = !options_.pdf.isEmpty();
    // Each line converted as it is made; only the book keeps them.
    for (const ReportType kind : {ReportType::Text, ReportType::Table})
        WriteReportEntry(kind, snapshot, calculation.result, *item.figures, number, [&](std::string_view line) {
            item.encoded.append(encoder, kind, line);
            if (book && kind == ReportType::Text) item.bookLines.emplace_back(line);
        });
    // The number goes into the summary's ZH column and tells enterPile to write the entry.
    calculation.run.entryNumber = number;
    if (book) item.sketch = book::MakePileSketchData(snapshot, calculation.result, number);
    // The snapshot and the figures are no longer needed once the entry is encoded.
    calculation.snapshot.reset();
    item.figures.reset();
}

bool BatchCalculator::readInputFile(const QString& path, Pipeline& queue) const
{
    Item item;
    item.source = QDir::toNativeSeparators(path);
    PageInputs inputs;
    // A file that cannot be read becomes a RefusedFile item, and add's result tells readFiles
    // whether to go on.
    if (!ReadInputFile(path, inputs, item.error)) {
        item.kind = Item::Kind::RefusedFile;
        return queue.add(std::move(item));
    }
    // The file's own precision is overridden only when -p was given.
    if (options_.precisionGiven) inputs.precisionMode = options_.precisionMode;
    item.pileNumber = inputs.pileNumber;
    item.section = inputs.pile.sectionType;
    item.solve = options_.solve;
    // The load of a file is read by the rule of the input page; a bad one refuses the pile.
    if (const LoadReading load = ReadLoad(inputs.nk); load.state == LoadReading::State::Invalid) {
        item.error = QString::fromStdString(load.error);
    } else {
        item.toCalculate = true;
        item.inputs = std::move(inputs);
    }
    return queue.add(std::move(item));
}

bool BatchCalculator::readSchedule(const QString& path, Pipeline& queue) const
{
    const QString name = QDir::toNativeSeparators(path);
    // The schedule is read with the command line's precision, 2 when -p is absent.
    ScheduleReader reader(path, options_.precisionMode);
    QString error;
    if (!reader.open(error))
        return queue.add(FileItem(Item::Kind::RefusedFile, name, error));
    ScheduleRow row;
    while (reader.next(row)) {
        Item item;
        item.source = name;
        item.line = row.line;
        item.error = row.error;
        item.pileNumber = row.inputs.pileNumber;
        item.section = row.inputs.pile.sectionType;
        // A row's own depth-search column overrides --solve.
        item.solve = row.solve.value_or(options_.solve);
        // Rows with a fault still travel as piles, uncalculated, so that the summary has a row for
        // each.
        if (row.error.isEmpty()) {
            item.toCalculate = true;
            item.inputs = std::move(row.inputs);
            item.depthStep = std::move(row.depthStep);
            item.minimumDepth = std::move(row.minimumDepth);
        }
        if (!queue.add(std::move(item))) return false;
    }
    if (reader.error().isEmpty()) return true;
    // A file found bad after some of its piles were read: those are in the outputs
    // already, which are therefore not written at all.
    const Item::Kind kind = reader.anyRow() ? Item::Kind::BadFile : Item::Kind::RefusedFile;
    // BadFile stops reading (false); RefusedFile lets the next file be read.
    return queue.add(FileItem(kind, name, reader.error())) && kind == Item::Kind::RefusedFile;
}

BatchCalculator::Item BatchCalculator::FileItem(Item::Kind kind, const QString& source, const QString& error)
{
    Item item;
    item.kind = kind;
    item.source = source;
    item.error = error;
    return item;
}

bool BatchCalculator::takeItem(Item& item)
{
    // A pile is entered, a refused file adds a summary row and the run goes on, and a bad file
    // stops the run.
    switch (item.kind) {
    case Item::Kind::Pile:
        return enterPile(item);
    case Item::Kind::RefusedFile:
        refuseFile(item.source, item.error);
        return true;
    case Item::Kind::BadFile:
        printErr(item.error);
        status_ = 1;
        return false;
    }
    return false;
}

bool BatchCalculator::openOutputs()
{
    // The outputs are opened once, at the first pile; a run with no pile never opens them.
    if (outputs_) return true;
    // mkpath also creates missing parent folders; failing to create the folder stops the run with
    // status 1.
    if (!QDir().mkpath(options_.folder)) {
        printErr(QStringLiteral("无法建立输出文件夹“%1”").arg(QDir::toNativeSeparators(options_.folder)));
        status_ = 1;
        return false;
    }
    // Report files are opened only when reports are wanted.
    outputs_ = std::make_unique<OutputFiles>(options_.folder, !options_.summaryOnly);
    if (!outputs_->open()) return false;
    // Files refused before the first pile come first, so the summary follows the order in which
    // the files were read.
    for (const std::vector<std::string>& row : refusedRows_) outputs_->appendSummaryRow(row);
    refusedRows_.clear();
    return true;
}

bool BatchCalculator::enterPile(Item& item)
{
    if (!openOutputs()) return false;
    ++piles_;
    PileCalculation& calculation = item.calculation;
    const PileRun& run = calculation.run;
    if (run.notEnough) ++notEnough_;
    // Only a numbered pile has an entry; it goes to the report files and, with --pdf, to the book.
    if (run.entryNumber > 0) {
        outputs_->writeEntry(item.encoded);
        addToBook(item);
    }
    // A reading fault (a schedule fault or a bad load) takes precedence over the calculation's
    // message.
    std::string message = item.error.isEmpty() ? run.message : Utf8(item.error);
    if (!run.ok) {
        ++failed_;
        status_ = 1;
        // Schedule faults already start with their line; a calculation's message gets the
        // pile's place in front.
        QString text = QString::fromStdString(message);
        if (item.error.isEmpty() && item.line > 0) text = QStringLiteral("第%1行：%2").arg(item.line).arg(text);
        message = Utf8(text);
        printErr(item.source + QLatin1Char(' ') + text);
    }
    // The section's value, 1 to 3, indexes kSectionItems from 0; a row with a fault leaves the
    // column empty.
    const int kind = static_cast<int>(item.section);
    outputs_->appendSummaryRow({
        Utf8(item.source),
        item.line > 0 ? std::to_string(item.line) : std::string(),
        item.pileNumber,
        run.entryNumber > 0 ? "ZH" + std::to_string(run.entryNumber) : std::string(),
        item.error.isEmpty() && kind >= 1 && kind <= 3 ? std::string(kSectionItems[kind - 1]) : std::string(),
        run.sizeText1, run.sizeText2, run.rpa, run.ra, run.percent, run.verdict,
        run.nk, run.ratio, run.check, run.hr, run.endLayer, message,
    });
    // With the default interval of 1000, progress is printed after 1000, 2000, … piles; 0 never
    // prints.
    if (!options_.quiet && progressInterval_ > 0 && piles_ % progressInterval_ == 0)
        print(kProgram + QStringLiteral(": 已计算 %1 根桩").arg(piles_));
    // A failed output write stops the run.
    return !outputs_->failed();
}

void BatchCalculator::refuseFile(const QString& source, const QString& error)
{
    printErr(error);
    status_ = 1;
    ++refusedFiles_;
    // The row has every summary column, all empty except the first (the file) and the last (the
    // reason).
    std::vector<std::string> row(kSummaryColumnCount);
    row.front() = Utf8(source);
    row.back() = Utf8(error);
    // Before the outputs are open, the row waits in refusedRows_ for openOutputs.
    if (outputs_)
        outputs_->appendSummaryRow(row);
    else
        refusedRows_.push_back(std::move(row));
}

void BatchCalculator::writeOutputs(bool complete)
{
    const QString kept = QStringLiteral("没有写出任何文件，输出文件夹中原有的文件保持不变");
    // No outputs means no pile was read; the message also says so when the run was complete.
    if (!outputs_) {
        printErr(complete ? QStringLiteral("没有读到任何桩，") + kept : kept);
        status_ = 1;
        return;
    }
    QStringList written;
    QStringList removed;
    // One time stamp closes both reports (and the book): the time the run ends.
    const std::string timeStamp = options_.summaryOnly || outputs_->reportCount() == 0
                                      ? std::string() : TimeStamp(clock_(), QLocale());
    // commit is attempted only for a complete run whose writes have not failed.
    const bool committed = complete && !outputs_->failed() && outputs_->commit(timeStamp, written, removed);
    if (!committed) {
        // Cancelling leaves the folder's earlier files unchanged; the note that nothing was
        // written is printed only when written is empty.
        outputs_->cancel();
        for (const QString& error : outputs_->errors()) printErr(error);
        status_ = 1;
        if (written.isEmpty()) printErr(kept);
    }
    for (const QString& path : written) print(QStringLiteral("已写出: ") + path);
    for (const QString& path : removed) print(QStringLiteral("已删除上次的计算书: ") + path);
    // The book is written only after the reports are committed, with the same time stamp.
    if (committed && !options_.pdf.isEmpty()) writeBook(timeStamp);
}

void BatchCalculator::addToBook(Item& item)
{
    // A pile adds to the book only when --pdf is set and it has both text lines and a sketch.
    if (options_.pdf.isEmpty() || item.bookLines.empty() || !item.sketch) return;
    // The report head is added once, before the first entry.
    if (bookLines_.isEmpty())
        for (const std::string& line : ReportHead(ReportType::Text)) bookLines_ << QString::fromStdString(line);
    for (const std::string& line : item.bookLines) bookLines_ << QString::fromStdString(line);
    bookSketches_.push_back(std::move(*item.sketch));
}

void BatchCalculator::writeBook(const std::string& timeStamp)
{
    // No pile entered the reports: no book, and an earlier one stays as it is.
    if (bookLines_.isEmpty()) {
        printErr(QStringLiteral("没有计算完成的桩，未写出PDF计算书“%1”").arg(QDir::toNativeSeparators(options_.pdf)));
        status_ = 1;
        return;
    }
    // The tail closes the book with the reports' time stamp.
    for (const std::string& line : ReportTail(ReportType::Text, timeStamp)) bookLines_ << QString::fromStdString(line);
    book::BookSettings settings;
    settings.project = options_.project;
    settings.programName = QString::fromUtf8(kProgramName);
    settings.programVersion = QString::fromUtf8(kProgramVersion);
    // The sketches are moved into the book, and both members are cleared afterwards.
    const book::Book pages(book::ReportKind::Text, bookLines_, std::move(bookSketches_), settings);
    bookLines_.clear();
    bookSketches_.clear();
    // Written as the window exports it: beside its place first, moved over it once whole.
    const QString error = book::ExportPdf(pages, options_.pdf);
    if (!error.isEmpty()) {
        printErr(error);
        status_ = 1;
        return;
    }
    // The printed path is absolute, whatever form --pdf was given in.
    print(QStringLiteral("已写出: ") + QDir::toNativeSeparators(QFileInfo(options_.pdf).absoluteFilePath()));
}

int BatchCalculator::sumUp()
{
    // Completed piles are all piles minus the failed ones, so NotEnough piles count as completed.
    QString total = QStringLiteral("共%1根桩，计算完成%2根，中止%3根").arg(piles_).arg(piles_ - failed_).arg(failed_);
    if (notEnough_ > 0) total += QStringLiteral("，%1根在岩层范围内无满足Nk的嵌岩深度").arg(notEnough_);
    if (refusedFiles_ > 0) total += QStringLiteral("，%1个文件未能读取").arg(refusedFiles_);
    print(total);
    // Here the status is 0 or 1; status 2 only comes from readCommandLine.
    return status_;
}

}  // namespace rockpile
