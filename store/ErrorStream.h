#pragma once
// The text every data function receives first and into which a failing function writes
// its message. A failure first empties it, so afterwards it holds that one message;
// a success leaves it untouched.
//
// A database failure keeps its SQLite code, and the text a message shows the user beside the
// stream's own: the stream (and the log) name the code by the layer's fixed table of names,
// where every code past 25 is "UNKNOWN_ERROR"; the user reads SQLite's own name of it and
// what it means.
#include <concepts>
#include <string>
#include <string_view>

class ErrorStream {
public:
    const std::string& str() const { return text_; }
    void str(std::string text)
    {
        clear();
        text_ = std::move(text);
    }
    void clear()
    {
        text_.clear();
        shown_.clear();
        sqliteCode_ = 0;
    }
    bool empty() const { return text_.empty(); }

    // What a message shows of the stream: its text, or the database failure's own text.
    const std::string& shown() const { return sqliteCode_ != 0 ? shown_ : text_; }
    // The SQLite result code of the database failure the stream holds; 0 for none.
    int sqliteCode() const { return sqliteCode_; }
    // The stream holds a database failure of `code`, which a message shows as `shown`.
    void databaseFailure(int code, std::string shown)
    {
        sqliteCode_ = code;
        shown_ = std::move(shown);
    }

    ErrorStream& operator<<(std::string_view s)
    {
        append(s);
        return *this;
    }
    ErrorStream& operator<<(const char* s)
    {
        append(s);
        return *this;
    }
    ErrorStream& operator<<(char c)
    {
        append(std::string_view(&c, 1));
        return *this;
    }
    // Whole numbers in decimal (a char is a character, above).
    template <std::integral Number>
    requires(!std::same_as<Number, char>) ErrorStream& operator<<(Number n)
    {
        append(std::to_string(n));
        return *this;
    }

private:
    void append(std::string_view s)
    {
        text_ += s;
        if (sqliteCode_ != 0)
            shown_ += s;
    }

    std::string text_;
    std::string shown_;
    int sqliteCode_ = 0;
};
