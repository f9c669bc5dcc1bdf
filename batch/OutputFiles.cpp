#include "batch/OutputFiles.h"

#include <QFile>

namespace rockpile {

namespace {

// A CSV field, quoted when it holds a separator, a quote or a line break.
void AppendCsvField(std::string& row, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += text;
        return;
    }
    row += '"';
    for (const char ch : text) {
        if (ch == '"') row += '"';
        row += ch;
    }
    row += '"';
}

// Both reports separate their lines, as the window saves them (no line end after the last).
constexpr LineEnds kReportLineEnds = LineEnds::Between;

constexpr std::string_view kSummaryHead =
    "文件,行号,桩号,计算书编号,截面,尺寸1(mm),尺寸2(mm),Rpa(kN),Ra(kN),端阻占比,判定,Nk(kN),Ra/Nk,校核,嵌岩深度hr(m),止于岩层,信息";

}  // namespace

QString SummaryFileName() { return QStringLiteral("嵌岩桩批量计算汇总.csv"); }

OutputFiles::OutputFiles(const QString& folder, bool reports)
    : folder_(folder),
      reports_(reports),
      summary_(ResultFilePath(folder, SummaryFileName()), LineEnds::AfterEach),
      text_(ResultFilePath(folder, TextReportFileName()), kReportLineEnds),
      table_(ResultFilePath(folder, TableReportFileName()), kReportLineEnds)
{
}

bool OutputFiles::open()
{
    if (!summary_.open()) return false;
    if (reports_ && !(text_.open() && table_.open())) return false;
    // The summary is UTF-8, which spreadsheets open as such by its byte order mark; its
    // lines are made here and handed to the writer as bytes.
    summaryBlock_ = "\xEF\xBB\xBF";
    summaryBlock_ += kSummaryHead;
    summaryBlock_ += "\r\n";
    summaryLines_ = 1;
    for (const std::string& line : ReportHead(ReportType::Table)) table_.writeLine(line);
    return !failed();
}

void OutputFiles::EncodedEntry::append(GbkEncoder& encoder, ReportType kind, std::string_view line)
{
    (kind == ReportType::Text ? text : table).append(encoder, kReportLineEnds, line);
}

void OutputFiles::writeEntry(const EncodedEntry& entry)
{
    ++reportCount_;
    // A writer that failed keeps its message and ignores what follows.
    text_.writeEncoded(entry.text);
    table_.writeEncoded(entry.table);
}

void OutputFiles::appendSummaryRow(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) summaryBlock_ += ',';
        AppendCsvField(summaryBlock_, fields[i]);
    }
    summaryBlock_ += "\r\n";
    ++summaryLines_;
    if (summaryBlock_.size() >= ResultFileWriter::kBlockBytes) flushSummary();
}

void OutputFiles::flushSummary()
{
    if (!summaryBlock_.empty()) summary_.writeEncoded(summaryBlock_, summaryLines_);
    summaryBlock_.clear();
    summaryLines_ = 0;
}

bool OutputFiles::failed() const
{
    return summary_.failed() || text_.failed() || table_.failed() || !removeErrors_.isEmpty();
}

QStringList OutputFiles::errors() const
{
    QStringList messages;
    for (const ResultFileWriter* writer : {&text_, &table_, &summary_})
        if (writer->failed()) messages << writer->error();
    return messages + removeErrors_;
}

bool OutputFiles::commit(const std::string& timeStamp, QStringList& written, QStringList& removed)
{
    const bool withReports = reports_ && reportCount_ > 0;
    if (withReports) {
        for (const std::string& line : ReportTail(ReportType::Text, timeStamp)) text_.writeLine(line);
        for (const std::string& line : ReportTail(ReportType::Table, timeStamp)) table_.writeLine(line);
    } else {
        text_.cancel();
        table_.cancel();
    }
    // Everything on disk first, so that a full disk keeps every earlier file.
    flushSummary();
    summary_.flush();
    if (withReports) {
        text_.flush();
        table_.flush();
    }
    if (failed()) {
        cancel();
        return false;
    }
    std::vector<ResultFileWriter*> files;
    if (withReports) files = {&text_, &table_};
    files.push_back(&summary_);
    const QStringList paths = {ResultFilePath(folder_, TextReportFileName()),
                               ResultFilePath(folder_, TableReportFileName()),
                               ResultFilePath(folder_, SummaryFileName())};
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A commit that fails at its last step (the rename) cancels the ones after it.
        if (!files[i]->commit()) {
            cancel();
            return false;
        }
        written << paths[qsizetype(files.size() == 1 ? 2 : i)];
    }
    if (reports_ && reportCount_ == 0) {
        for (const QString& name : {TextReportFileName(), TableReportFileName()}) {
            const QString path = ResultFilePath(folder_, name);
            if (!QFile::exists(path)) continue;
            if (QFile::remove(path))
                removed << path;
            else
                removeErrors_ << QStringLiteral("无法删除上次的计算书：%1").arg(path);
        }
    }
    return removeErrors_.isEmpty();
}

void OutputFiles::cancel()
{
    summary_.cancel();
    text_.cancel();
    table_.cancel();
}

}  // namespace rockpile
