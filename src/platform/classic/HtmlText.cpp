/*
 * Turns text into lines of formatted runs. Plain text goes through LineBuilder::plain from start
 * to end. HTML is read in one pass: HtmlReader tries a tag at each '<' and an entity at each '&',
 * keeps the character itself when that fails, and leaves the rest to plain(). Open tags change
 * only counters and a font stack, from which the format of each appended piece is worked out. Both
 * ways clamp the base size first.
 */
#include "platform/classic/HtmlText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace platform::classic {

namespace {

// Longest tag or entity looked for; a '<' or '&' without an end near it is text, and a text of
// many of them costs no more than this per character.
constexpr std::size_t kLongestTag = 1024;
// The '&' and the ';' both count, so the ';' is at most 11 places after the '&'. The longest
// number needed, as in "&#x10FFFF;", takes 10 characters.
constexpr std::size_t kLongestEntity = 12;

// Collects runs into lines. The last line is the open one, and one exists from the start, so
// back() needs no check. take() moves the lines out and ends the builder's use.
class LineBuilder {
  public:
    void append(std::string_view chars, const TextFormat& format) {
        if (chars.empty()) {
            return;
        }
        TextLine& line = mLines.back();
        // Text arrives in small pieces; those of one format join, so "a&amp;b" becomes a single
        // run.
        if (!line.empty() && line.back().format == format) {
            line.back().text.append(chars);
        } else {
            line.push_back({std::string(chars), format});
        }
    }
    void breakLine() { mLines.emplace_back(); }

    // Characters of plain text; s[i] is one of them. Returns the next index.
    std::size_t plain(std::string_view s, std::size_t i, const TextFormat& format) {
        const char c = s[i];
        if (c == '\r') {
            breakLine();
            // The pair is one break. Taking only the '\r' would let the '\n' break again and add
            // an empty line.
            return i + 1 < s.size() && s[i + 1] == '\n' ? i + 2 : i + 1;
        }
        if (c == '\n') {
            breakLine();
        } else if (c == '\t') {
            append(" ", format);
        } else if ((unsigned char)c >= 0x20 && c != 0x7F) {
            // Bytes from 0x80 up come here one by one, and append() joins them, so a UTF-8
            // character stays whole. Without the unsigned cast above, a signed char would make
            // them negative and drop them.
            append(s.substr(i, 1), format);
        }
        return i + 1;
    }

    std::vector<TextLine> take() { return std::move(mLines); }

  private:
    // Empty text therefore gives one line without runs, and "a\n" gives two lines.
    std::vector<TextLine> mLines{1};
};

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

struct Attribute {
    std::string name;
    std::string value;
};

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;
    std::size_t end = 0;  // index after '>'
};

// A well-formed tag at s[start] == '<', or nothing.
std::optional<Tag> readTag(std::string_view s, std::size_t start) {
    // The '<' counts towards the length, and nothing at or after this index is read.
    const std::size_t limit = std::min(s.size(), start + kLongestTag);
    std::size_t i = start + 1;
    Tag tag;
    if (i < limit && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    auto readName = [&](std::string& out) {
        // A digit ends a name: "<h1>" reads "h", then stops at '1', which does not follow white
        // space, and is no tag.
        while (i < limit && (isAlpha(s[i]) || (!out.empty() && (s[i] == '-' || s[i] == '_')))) {
            out += lower(s[i++]);
        }
        return !out.empty();
    };
    auto skipSpace = [&] {
        while (i < limit && isSpace(s[i])) {
            ++i;
        }
    };
    if (!readName(tag.name)) {
        return std::nullopt;
    }
    while (true) {
        const std::size_t before = i;
        skipSpace();
        if (i >= limit) {
            return std::nullopt;
        }
        if (s[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
        // The two characters must be adjacent: "<br / >" is malformed.
        if (s[i] == '/' && i + 1 < limit && s[i + 1] == '>') {
            tag.selfClosing = true;
            tag.end = i + 2;
            return tag;
        }
        if (i == before) {
            // An attribute must follow white space.
            return std::nullopt;
        }
        Attribute a;
        if (!readName(a.name)) {
            return std::nullopt;
        }
        skipSpace();
        // An attribute needs a value, so <font color> is no tag.
        if (i >= limit || s[i] != '=') {
            return std::nullopt;
        }
        ++i;
        skipSpace();
        if (i >= limit) {
            return std::nullopt;
        }
        if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i++];
            // Cutting the view at its end only keeps the indices those of s. Between quotes a '>'
            // is part of the value.
            const std::size_t close = s.substr(0, limit).find(quote, i);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            a.value = std::string(s.substr(i, close - i));
            i = close + 1;
        } else {
            while (i < limit && !isSpace(s[i]) && s[i] != '>' && s[i] != '"' && s[i] != '\'' &&
                   s[i] != '=' && s[i] != '/' && s[i] != '<') {
                a.value += s[i++];
            }
            // Only an unquoted value must have a character; size="" passes here, and readSize()
            // later refuses it.
            if (a.value.empty()) {
                return std::nullopt;
            }
        }
        tag.attributes.push_back(std::move(a));
    }
}

// The first byte carries the top bits and each later byte six more: 0xA0 becomes 0xC2 0xA0. The
// caller has to rule out surrogates and numbers above 0x10FFFF, as readEntity() does.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

struct Entity {
    std::string chars;
    std::size_t end = 0;
};

// A known entity at s[start] == '&', or nothing.
std::optional<Entity> readEntity(std::string_view s, std::size_t start) {
    const std::size_t semicolon = s.substr(0, start + kLongestEntity).find(';', start + 1);
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view body = s.substr(start + 1, semicolon - start - 1);
    Entity e{"", semicolon + 1};
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"},
    };
    // Names must match exactly, case included: "&AMP;" stays text.
    for (const auto& [name, chars] : kNamed) {
        if (body == name) {
            e.chars = chars;
            return e;
        }
    }
    // The length test comes first because body[1] is read next; it also turns away "&;" and "&#;".
    if (body.size() < 2 || body[0] != '#') {
        return std::nullopt;
    }
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    std::uint32_t cp = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // from_chars stops at the first character that is no digit, so the end must be compared too,
    // or "&#65z;" would pass as 65.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // Control characters, surrogates and numbers beyond Unicode stay as written.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) {
        // So "&#10;" shows its five characters and does not break the line.
        return std::nullopt;
    }
    appendUtf8(e.chars, cp);
    return e;
}

// Takes '#' and exactly six hex digits: "#FF8000" gives 0xFF8000, while "#F80" gives nothing and
// the caller keeps its colour.
std::optional<std::uint32_t> readColor(const std::string& v) {
    if (v.size() != 7 || v[0] != '#') {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    const auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), rgb, 16);
    if (ec != std::errc() || end != v.data() + v.size()) {
        return std::nullopt;
    }
    return rgb;
}

// At most four characters, so the number cannot overflow an int. A sign makes it relative to
// `current`: at 12, "+2" gives 14, and "-20" gives -8, which textSize() raises to 1.
std::optional<float> readSize(const std::string& v, float current) {
    if (v.empty() || v.size() > 4) {
        return std::nullopt;
    }
    const bool relative = v[0] == '+' || v[0] == '-';
    const std::string_view digits = std::string_view(v).substr(relative ? 1 : 0);
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return textSize(relative ? current + float(v[0] == '-' ? -n : n) : float(n));
}

// Reads one text; the counters, the font stack and the line builder carry over from character to
// character, so a reader serves a single read().
class HtmlReader {
  public:
    explicit HtmlReader(const TextFormat& base) : mBase(base) { mBase.size = textSize(base.size); }

    std::vector<TextLine> read(std::string_view s) {
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                // A tag must be both well formed and accepted by apply(). Otherwise only the '<'
                // is written and reading goes on right behind it, so "<x<b>" shows "<x" and still
                // turns bold on.
                if (auto tag = readTag(s, i); tag && apply(*tag)) {
                    i = tag->end;
                    continue;
                }
                mLines.append("<", current());
                ++i;
            } else if (s[i] == '&') {
                if (auto entity = readEntity(s, i)) {
                    mLines.append(entity->chars, current());
                    // The decoded characters are not read again: "&amp;lt;" shows "&lt;" and opens
                    // no tag.
                    i = entity->end;
                    continue;
                }
                mLines.append("&", current());
                ++i;
            } else {
                i = mLines.plain(s, i, current());
            }
        }
        return mLines.take();
    }

  private:
    // Both values are stored resolved, so closing a font tag restores the outer ones by dropping
    // the entry.
    struct FontEntry {
        std::uint32_t color;
        float size;
    };

    // Tags can only add bold, italic or underline to the base format; closing them never takes
    // away what the base has.
    TextFormat current() const {
        TextFormat f = mBase;
        f.bold = f.bold || mBold > 0;
        f.italic = f.italic || mItalic > 0;
        f.underline = f.underline || mUnderline > 0;
        if (!mFonts.empty()) {
            f.color = mFonts.back().color;
            f.size = mFonts.back().size;
        }
        return f;
    }

    // Whether the tag is one of ours; the others are shown as text.
    bool apply(const Tag& tag) {
        int* depth = tag.name == "b"   ? &mBold
                     : tag.name == "i" ? &mItalic
                     : tag.name == "u" ? &mUnderline
                                       : nullptr;
        const bool plainTag = !tag.selfClosing && tag.attributes.empty();
        if (depth) {
            // <b/> or a <b> with an attribute is refused, and so shown as text.
            if (!plainTag) {
                return false;
            }
            if (!tag.closing) {
                // Without this test a stray closing tag would make the count negative, and the
                // next opening one would have no effect.
                ++*depth;
            } else if (*depth > 0) {
                --*depth;
            }
            return true;
        }
        if (tag.name == "br") {
            if (tag.closing || !tag.attributes.empty()) {
                return false;
            }
            mLines.breakLine();
            return true;
        }
        if (tag.name == "font") {
            if (tag.selfClosing || (tag.closing && !tag.attributes.empty())) {
                return false;
            }
            if (tag.closing) {
                if (!mFonts.empty()) {
                    mFonts.pop_back();
                }
                return true;
            }
            // Missing or unreadable attributes keep the format in force. Relative sizes count from
            // it as well: at 12, two nested "+2" tags give 14, then 16.
            const TextFormat now = current();
            FontEntry entry{now.color, now.size};
            for (const Attribute& a : tag.attributes) {
                if (a.name == "color") {
                    entry.color = readColor(a.value).value_or(entry.color);
                } else if (a.name == "size") {
                    entry.size = readSize(a.value, now.size).value_or(entry.size);
                }
            }
            // Pushed even when nothing changed, so that the closing tag drops this entry and not
            // an outer one.
            mFonts.push_back(entry);
            return true;
        }
        return false;
    }

    TextFormat mBase;
    LineBuilder mLines;
    // Open tags of each kind. Separate counts let tags overlap: after "<b><i></b>" text is still
    // italic.
    int mBold = 0;
    int mItalic = 0;
    int mUnderline = 0;
    std::vector<FontEntry> mFonts;
};

}  // namespace

// The comparison is false for NaN, which std::min would let through.
float textSize(float size) {
    return size >= 1 ? std::min(size, kMaxTextSize) : 1.0f;
}

std::vector<TextLine> plainTextLines(std::string_view text, const TextFormat& format) {
    TextFormat base = format;
    base.size = textSize(base.size);
    LineBuilder lines;
    // plain() moves the index, since "\r\n" takes two characters.
    for (std::size_t i = 0; i < text.size();) {
        i = lines.plain(text, i, base);
    }
    return lines.take();
}

std::vector<TextLine> htmlTextLines(std::string_view html, const TextFormat& format) {
    return HtmlReader(format).read(html);
}

// Breaks go between lines only, so a single empty line gives an empty string, and "\r\n" in the
// source comes back as "\n".
std::string linesText(const std::vector<TextLine>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        for (const TextRun& run : lines[i]) {
            out += run.text;
        }
    }
    return out;
}

}  // namespace platform::classic
