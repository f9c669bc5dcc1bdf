#pragma once
// The batch calculator: computes a pile schedule or input files without a window and
// writes the reports the window would have saved after computing the same piles in the
// same order, plus a summary of every pile.
//
// Each pile goes through the same calculation core and the same report step as the
// window's compute run: the report entry is built from what the input page would hold
// after the run (SnapshotAfterRun), so the lines are the window's, byte for byte.
//
// With a load Nk (a schedule column or the input file's nk) the summary adds its check.
// In the depth search (--solve, or the schedule's column 求嵌岩深度) each pile's layers are
// its rock profile: the socket depth that carries Nk is found by the core's solver, and
// the socket found goes through the same calculation and report step.
//
// The command-line class does one job per function: read the command line, read an input
// file, read a schedule (one pass, each row checked as it is read), compute a pile, make
// its entry, write the outputs, write the book of all piles (--pdf), sum up. Everything
// it tells goes through print() and printErr().

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "batch/OrderedBatches.h"
#include "batch/OutputFiles.h"
#include "core/SocketDepth.h"
#include "book/PileSketch.h"
#include "io/ProjectInfo.h"
#include "files/TimeStamp.h"
#include "io/PageInputs.h"
#include "report/Reports.h"

namespace rockpile {

// What one pile's run leaves for the summary.
struct PileRun {
    bool ok = false;
    int entryNumber = 0;     // ZH number in the reports; 0 when the pile failed
    std::string sizeText1;   // the size texts after the run (rectangle sides exchanged)
    std::string sizeText2;
    std::string rpa;         // the result fields as the window shows them
    std::string ra;
    std::string percent;
    std::string verdict;
    // The load check when a load Nk is given: Nk, Ra/Nk and 满足/不满足; empty otherwise.
    std::string nk;
    std::string ratio;
    std::string check;
    // The depth search: the socket depth found and the layer it ends in; empty otherwise.
    std::string hr;
    std::string endLayer;
    bool notEnough = false;  // the search found no depth of the profile that carries Nk
    std::string message;     // the failed check, or the last message left in the status line
};

// The report step a completed calculation is handed to: appends its entry and returns
// the entry's number, or 0 when the reports refuse it (a layer cell that must be a
// number is not one).
using ReportStep = std::function<int(const ReportSnapshot& snapshot, const PileResult& result)>;

// One compute run of the window on `inputs`: the calculation, then, when it completes
// and `report` is given, the report step.
PileRun RunPile(const PageInputs& inputs, const ReportStep& report);

// The two halves of RunPile, so that piles can be calculated on one thread and entered
// into the reports in order on another: the calculation, with what the report step is
// given when it completes and `forReports` is set; then the report step.
struct PileCalculation {
    PileRun run;                            // ok when the calculation completed
    std::optional<ReportSnapshot> snapshot; // the page after the run, for the reports
    PileResult result;
};
PileCalculation CalculatePile(const PageInputs& inputs, bool forReports);
// The depth search on `inputs` (its layers the profile, its Nk required), then, when a
// depth is found, the calculation of that socket as CalculatePile makes it, so that its
// reports are the ordinary ones. When no depth suffices, the fields are those of the
// socket of the largest Ra and no report is made.
PileCalculation SolvePile(const PageInputs& inputs, const DepthRequest& request, bool forReports);
void EnterReports(PileCalculation& calculation, const ReportStep& report);
// The same with the report step of `reports` (when given) and `timeStamp`.
PileRun RunPile(const PageInputs& inputs, ReportModel* reports, const std::string& timeStamp);

class BatchCalculator {
public:
    BatchCalculator(QTextStream& out, QTextStream& err);
    ~BatchCalculator();

    // The clock of the report time stamp; the system clock unless replaced.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Progress is reported every `interval` piles (0: never).
    void setProgressInterval(int interval) { progressInterval_ = interval; }

    // Runs the command line `arguments` (the first is the program name). Returns the
    // exit status: 0 when every pile was computed and every file written, 1 when a pile
    // failed or a file could not be read or written, 2 for a wrong command line.
    int execute(const QStringList& arguments);

private:
    struct Options {
        QString folder;
        int precisionMode = 2;
        bool precisionGiven = false;
        bool summaryOnly = false;
        bool quiet = false;
        bool solve = false;        // the depth search for rows that do not say otherwise
        std::string depthStep;     // for rows that give none
        std::string minimumDepth;
        QStringList files;
        QString pdf;          // the book of all piles, when asked for
        ProjectInfo project;  // the project on its title page
    };
    // A pile, or a file refused, on its way from the reading thread through a working
    // thread to the writing one, in the order of the files.
    struct Item {
        enum class Kind { Pile, RefusedFile, BadFile } kind = Kind::Pile;
        QString source;     // the file, with the platform's separators
        int line = 0;       // the schedule line of a pile; 0 for an input file
        QString error;      // why the row, or the file, was refused
        std::string pileNumber;
        SectionType section = SectionType::Circular;
        // What the reading thread leaves to calculate: a pile read without fault, checked,
        // or solved with the step and minimum depth given (empty: the command line's).
        bool toCalculate = false;
        bool solve = false;
        PageInputs inputs;
        std::string depthStep;
        std::string minimumDepth;
        // What the working thread makes of it.
        PileCalculation calculation;
        std::optional<EntryFigures> figures;  // read from the page after the run: it enters the reports
        OutputFiles::EncodedEntry encoded;    // its entry, ready for the report files
        std::vector<std::string> bookLines;   // its text entry's lines, for the book
        std::optional<book::PileSketchData> sketch = std::nullopt;  // its sketch, for the book
    };
    using Pipeline = OrderedBatches<Item>;
    static constexpr std::size_t kBatchSize = 64;
    static Item FileItem(Item::Kind kind, const QString& source, const QString& error);

    // The command line into options_; an exit status when the run ends there (help,
    // version, a wrong command line).
    std::optional<int> readCommandLine(const QStringList& arguments);
    // On the reading thread: every file in order, each pile checked as it is read.
    void readFiles(Pipeline& queue) const;
    // The piles of one file. Return false when the run must stop (a file that goes bad
    // after some of its piles, the writing side that stopped).
    bool readInputFile(const QString& path, Pipeline& queue) const;
    bool readSchedule(const QString& path, Pipeline& queue) const;
    // On a working thread: batch after batch, the piles calculated, then, once the
    // batches before have counted theirs, the entries numbered, made and converted.
    void work(Pipeline& pipeline) const;
    // A pile's calculation; true when it enters the reports.
    bool calculate(Item& item) const;
    // The entry of a pile that enters the reports as entry `number`.
    void makeEntry(Item& item, int number, GbkEncoder& encoder) const;
    // On this thread, in order: a pile's entry written to the reports and its row in the
    // summary; a file none of whose piles could be read, with a row that says why.
    // Return false when the run must stop.
    bool takeItem(Item& item);
    bool enterPile(Item& item);
    void refuseFile(const QString& source, const QString& error);
    // Opens the outputs when the first pile comes.
    bool openOutputs();
    // Replaces the outputs together, or, when the run stopped or read no pile, none.
    void writeOutputs(bool complete);
    // The book of all piles (--pdf): an entry taken as it is written, the PDF once the
    // reports are in place, closed with their time stamp.
    void addToBook(Item& item);
    void writeBook(const std::string& timeStamp);
    int sumUp();

    void print(const QString& text);
    void printErr(const QString& text);

    QTextStream& out_;
    QTextStream& err_;
    Clock clock_ = SystemClock();
    int progressInterval_ = 1000;

    // One run.
    Options options_;
    std::unique_ptr<OutputFiles> outputs_;
    std::vector<std::vector<std::string>> refusedRows_;  // refused before the first pile
    QStringList bookLines_;                       // the text report's lines, for --pdf
    QVector<book::PileSketchData> bookSketches_;
    int piles_ = 0;
    int failed_ = 0;
    int notEnough_ = 0;
    int refusedFiles_ = 0;
    int status_ = 0;
};

}  // namespace rockpile
