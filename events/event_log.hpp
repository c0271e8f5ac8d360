// CEventLog: the game's event stream, one JSON object per line with the game time, for headless runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/lazy_singleton.hpp"

/// Lives on the game controller's object. Emit is a cheap no-op unless a log on this thread is open
/// (a file or a string capture), so play code can call it freely; writing formats into a fixed buffer
/// and does not allocate (except into a capture string).
class CEventLog : public engine::CLazySingleton<CEventLog> {
  public:
    /// One "key": value pair; strings are escaped when written.
    struct Field {
        enum class KIND : uint8_t { INT, FLOAT, BOOL, STRING };
        std::string_view key;
        KIND kind = KIND::INT;
        int64_t nValue = 0;
        double fValue = 0.0;
        std::string_view szValue;

        Field(std::string_view k, int32_t v) : key(k), kind(KIND::INT), nValue(v) {}
        Field(std::string_view k, int64_t v) : key(k), kind(KIND::INT), nValue(v) {}
        Field(std::string_view k, uint32_t v) : key(k), kind(KIND::INT), nValue(v) {}
        Field(std::string_view k, float v) : key(k), kind(KIND::FLOAT), fValue(v) {}
        Field(std::string_view k, double v) : key(k), kind(KIND::FLOAT), fValue(v) {}
        Field(std::string_view k, bool v) : key(k), kind(KIND::BOOL), nValue(v ? 1 : 0) {}
        Field(std::string_view k, std::string_view v) : key(k), kind(KIND::STRING), szValue(v) {}
        Field(std::string_view k, const char* v) : key(k), kind(KIND::STRING), szValue(v) {}
        Field(std::string_view k, const std::string& v) : key(k), kind(KIND::STRING), szValue(v) {}
    };

    CEventLog() = default;
    ~CEventLog() override;

    // ---- Emitting -----------------------------------------------------------------------------------------
    /// Writes {"t": game seconds, "type": type, fields...} as one line to the open log, if any.
    static void Emit(std::string_view type, std::initializer_list<Field> fields);

    // ---- Opening and closing ------------------------------------------------------------------------------
    /// Starts writing to a new file (replacing it); false when it cannot be opened (WriteError says why).
    bool Open(const std::string& szPath);
    /// Starts appending lines to a string (tests).
    void Capture(std::string* rCapture);
    /// Flushes and stops writing; false when this or any earlier write to the file failed.
    bool Close();
    /// The first failure since the last Open ("No space left on device"), empty when there was none. After
    /// a failure nothing more is written to the file: a stream with a hole in it would mislead.
    [[nodiscard]] const std::string& WriteError() const { return error_; }
    /// Hands what was written so far to the file; a failure is kept as by Close.
    void Flush();
    /// True when writing somewhere.
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr || capture_ != nullptr; }

    void onDestroy() override { Close(); }

  private:
    void Write(std::string_view type, std::initializer_list<Field> fields);
    void Opened();
    void Failed(int nErrno);

    std::FILE* file_ = nullptr;
    std::string* capture_ = nullptr;
    std::string error_;
    bool counted_ = false;
    static inline thread_local int openLogs_ = 0;
};
