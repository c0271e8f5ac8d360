// CEventLog: formats game events as JSON lines into a fixed buffer and writes them to a file or a string.
#include "events/event_log.hpp"

#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace {

/// Appends to a fixed buffer; text that does not fit is cut (events are short, so this never happens in
/// practice, and a cut line is still one line).
struct LineBuffer {
    char data[1024];
    size_t size = 0;

    void put(char c) {
        if (size + 3 < sizeof(data)) data[size++] = c;
    }
    /// Closes the object and the line; room for it is always kept.
    void finish() {
        data[size++] = '}';
        data[size++] = '\n';
    }
    void put(std::string_view s) {
        for (const char c : s) put(c);
    }
    void putEscaped(std::string_view s) {
        put('"');
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                put('\\');
                put(c);
            } else if (u < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof(hex), "\\u%04x", u);
                put(hex);
            } else {
                put(c);
            }
        }
        put('"');
    }
    void putFormatted(const char* format, auto value) {
        char text[48];
        const int n = std::snprintf(text, sizeof(text), format, value);
        if (n > 0)
            put(std::string_view(
                text, static_cast<size_t>(n) < sizeof(text) ? static_cast<size_t>(n) : sizeof(text) - 1));
    }
};

}  // namespace

CEventLog::~CEventLog() {
    Close();
}

void CEventLog::Emit(std::string_view type, std::initializer_list<Field> fields) {
    if (openLogs_ <= 0) return;
    CEventLog* log = Instance();
    if (log == nullptr || !log->IsOpen()) return;
    log->Write(type, fields);
}

bool CEventLog::Open(const std::string& szPath) {
    Close();
    error_.clear();
    file_ = std::fopen(szPath.c_str(), "wb");
    if (file_ == nullptr) {
        Failed(errno);
        return false;
    }
    Opened();
    return true;
}

void CEventLog::Failed(int nErrno) {
    if (error_.empty()) error_ = std::strerror(nErrno != 0 ? nErrno : EIO);
}

void CEventLog::Capture(std::string* rCapture) {
    Close();
    error_.clear();
    if (rCapture == nullptr) return;
    capture_ = rCapture;
    Opened();
}

void CEventLog::Opened() {
    if (!counted_) {
        counted_ = true;
        ++openLogs_;
    }
}

void CEventLog::Flush() {
    if (file_ == nullptr || !error_.empty()) return;
    errno = 0;
    if (std::fflush(file_) != 0) Failed(errno);
}

bool CEventLog::Close() {
    if (file_ != nullptr) {
        // The buffered tail reaches the file only here: /dev/full, for one, fails at the flush.
        errno = 0;
        if (std::fflush(file_) != 0) Failed(errno);
        errno = 0;
        if (std::fclose(file_) != 0) Failed(errno);
        file_ = nullptr;
    }
    capture_ = nullptr;
    if (counted_) {
        counted_ = false;
        --openLogs_;
    }
    return error_.empty();
}

void CEventLog::Write(std::string_view type, std::initializer_list<Field> fields) {
    LineBuffer line;
    line.put("{\"t\":");
    line.putFormatted("%.3f", world().clock().time());
    line.put(",\"type\":");
    line.putEscaped(type);
    for (const Field& field : fields) {
        line.put(',');
        line.putEscaped(field.key);
        line.put(':');
        switch (field.kind) {
            case Field::KIND::INT:
                line.putFormatted("%" PRId64, field.nValue);
                break;
            case Field::KIND::FLOAT:
                line.putFormatted("%.4f", field.fValue);
                break;
            case Field::KIND::BOOL:
                line.put(field.nValue != 0 ? std::string_view("true") : std::string_view("false"));
                break;
            case Field::KIND::STRING:
                line.putEscaped(field.szValue);
                break;
        }
    }
    line.finish();
    const std::string_view text(line.data, line.size);
    if (file_ != nullptr && error_.empty()) {
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Failed(errno);
    }
    if (capture_ != nullptr) capture_->append(text);
}
