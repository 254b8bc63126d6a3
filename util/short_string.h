// A text with a fixed greatest length: assignments and appends that would
// go past it keep only what fits, as the program's short fields expect
// (ProgName holds 16 characters).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N>
class TShortString {
public:
    static constexpr std::size_t MaxLength = N;

    TShortString() = default;
    TShortString(std::string_view text) { Assign(text); }

    TShortString& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    TShortString& operator+=(std::string_view text) {
        text_.append(text.substr(0, N - text_.size()));
        return *this;
    }

    const std::string& Str() const { return text_; }
    operator const std::string&() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }

    friend bool operator==(const TShortString& a, std::string_view b) { return a.text_ == b; }

private:
    void Assign(std::string_view text) { text_.assign(text.substr(0, N)); }

    std::string text_;
};

// The program's usual short string, 255 characters at most: a message text,
// a menu item's parameter.
using TShortText = TShortString<255>;

// text cut to what a TShortText holds.
inline std::string ShortText(std::string_view text) { return TShortText(text).Str(); }
