/*
 * Splits comma-separated text into records, one character at a time. CsvScanner holds the position
 * and the current line number, and readCsv alternates between taking a record and skipping blank
 * lines. The first unclosed quote ends the reading: the record it is in is dropped, and the
 * records before it stay in the table beside the error.
 */
#include "codec/CsvRecords.h"

#include "codec/ByteOrderMark.h"

namespace codec {
namespace {

// Walks the text one character at a time, counting lines.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    int line() const { return line_; }

    // The next record's fields, or an error text when a quoted field does not close.
    std::vector<std::string> record(std::string& error, int& errorLine) {
        // Starts with one empty field and adds another per comma, so "a,,b" gives three fields and
        // "a," gives two, the last one empty.
        std::vector<std::string> fields(1);
        while (!atEnd()) {
            const char c = text_[at_];
            if (c == '\r' || c == '\n') {
                endOfLine();
                return fields;
            }
            ++at_;
            if (c == ',') {
                fields.emplace_back();
            } else if (c == '"' && fields.back().empty()) {
                // A quote opens a quoted field only while the field is still empty; in a"b it is
                // an ordinary character. Text after the closing quote is appended, so "ab"c reads
                // as abc.
                if (!quotedOpen(fields.back(), error, errorLine)) return fields;
            } else {
                fields.back() += c;
            }
        }
        return fields;
    }

    void skipBlankLines() {
        while (!atEnd() && (text_[at_] == '\r' || text_[at_] == '\n')) endOfLine();
    }

private:
    // The caller must have seen a line break at the current position. CRLF is consumed as a pair
    // and counts as one line.
    void endOfLine() {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
        ++at_;
        ++line_;
    }

    // The rest of a quoted field, up to its closing quote; false when the text ends first.
    bool quotedOpen(std::string& field, std::string& error, int& errorLine) {
        const int opened = line_;
        while (!atEnd()) {
            const char c = text_[at_++];
            if (c == '"') {
                // A quote followed by another stands for one literal quote, so "a""b" reads as
                // a"b; followed by anything else, or by the end of the text, it closes the field.
                if (atEnd() || text_[at_] != '"') return true;
                ++at_;
            } else if (c == '\n' || (c == '\r' && (atEnd() || text_[at_] != '\n'))) {
                // Inside quotes a CRLF is counted at its LF and a lone CR by itself; the
                // characters themselves stay in the field.
                ++line_;
            }
            field += c;
        }
        error = "a quoted field is not closed";
        // Reports where the quote opened, since by now the scanner has run to the end of the text.
        errorLine = opened;
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

CsvTable readCsv(std::string_view text) {
    CsvTable table;
    CsvScanner scanner(withoutByteOrderMark(text));
    scanner.skipBlankLines();
    while (!scanner.atEnd() && table.error.empty()) {
        // Taken before the record is read, because a quoted field can move the scanner on by
        // several lines.
        const int line = scanner.line();
        std::vector<std::string> fields = scanner.record(table.error, table.errorLine);
        if (table.error.empty()) table.records.push_back({line, std::move(fields)});
        scanner.skipBlankLines();
    }
    return table;
}

}  // namespace codec
