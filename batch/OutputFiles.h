#pragma once
// The outputs of a batch run, written as the piles are computed and replaced together.
//
// The summary (UTF-8 with a byte order mark, a row per pile or refused file) and the
// two reports (the lines the window's reports hold after the same calculations: head,
// entries, tail with the time stamp; see report/Reports.h) go block by block into
// temporary files beside their targets through ResultFileWriter, so a schedule of any
// length needs no more memory than one entry and one block per file. The entries come
// converted to GBK already (EncodedEntry, on the threads that make them). Nothing is
// replaced before commit(), and commit() replaces every file or none: the summary and
// the reports in the folder always come from the same run.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "files/ResultFile.h"
#include "report/Reports.h"

namespace rockpile {

// The summary file's name in the output folder.
QString SummaryFileName();
// The number of columns of the summary.
inline constexpr std::size_t kSummaryColumnCount = 17;

class OutputFiles {
public:
    // The summary in `folder`, and the text and table reports under the names the window
    // saves when `reports` is set.
    OutputFiles(const QString& folder, bool reports);

    // Creates the temporary files and writes the summary's head.
    bool open();

    // An entry's lines converted for both reports, on the thread that makes the entry.
    struct EncodedEntry {
        EncodedLines text;
        EncodedLines table;
        // Converts the next line of report `kind`.
        void append(GbkEncoder& encoder, ReportType kind, std::string_view line);
    };
    // Writes the next entry (made with number reportCount() + 1) to both reports.
    void writeEntry(const EncodedEntry& entry);
    int reportCount() const { return reportCount_; }

    // A row of the summary: its fields, quoted where they need it.
    void appendSummaryRow(const std::vector<std::string>& fields);

    // Whether a file could not be written; nothing will then be replaced.
    bool failed() const;
    // The messages of the files that failed.
    QStringList errors() const;

    // Closes the reports with `timeStamp` and replaces the files, each of them or none.
    // When the reports were asked for but no entry was written (every pile failed),
    // earlier reports are removed, so that no summary stands beside the reports of
    // another run. Adds the paths written and removed; returns false when any file could
    // not be written or removed, with the messages in errors().
    bool commit(const std::string& timeStamp, QStringList& written, QStringList& removed);
    // Drops the temporary files; the folder stays as it was.
    void cancel();

private:
    void flushSummary();

    QString folder_;
    bool reports_;
    ResultFileWriter summary_;
    ResultFileWriter text_;
    ResultFileWriter table_;
    std::string summaryBlock_;  // summary rows not yet handed to its writer
    std::uint64_t summaryLines_ = 0;
    int reportCount_ = 0;
    QStringList removeErrors_;
};

}  // namespace rockpile
