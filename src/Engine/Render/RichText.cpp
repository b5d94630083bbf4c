/*
 * Turns tagged markup into styled runs, lays them out in a box and draws the result through a
 * renderer. ParseRichText walks the markup with stacks of open tags and yields runs;
 * LayoutRichText splits those runs into words, measures them, fills lines and places the text and
 * link rectangles; DrawRichText paints a finished layout. RichTextBlock sits on top and keeps one
 * layout, so Set only marks it stale and the work happens at the next Layout or Draw. Positions
 * come out in the same units as the box.
 */
#include "Engine/Render/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Engine/Assets/SkeletonData.h"

namespace Engine {

namespace {
// Share of a line's height above the baseline (DejaVu Sans: ascent 0.93 of 1.16 em).
constexpr float kAscentShare = 0.8f;

// Exact comparison, used to merge runs, to join words when placing them and to detect a changed
// base style in Set. A style field that affects drawing has to be compared here, or differing text
// would be merged and a stale layout kept.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.color == b.color && a.bold == b.bold && a.outline == b.outline &&
           a.outlineColor == b.outlineColor;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which plain char can give for bytes above 127,
    // hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matches lower-case names exactly, so the caller lowers the value first. On a miss out is left
// untouched.
bool NamedColor(const std::string& name, Color& out) {
    static const std::pair<const char*, Color> kNames[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    for (auto& [n, c] : kNames)
        if (name == n) {
            out = c;
            return true;
        }
    return false;
}

bool ParseHexColor(const std::string& v, Color& out) {
    // The lengths count the '#': 3, 4, 6 or 8 digits. An empty value fails here, before v[0] is
    // read.
    if (v.size() != 4 && v.size() != 5 && v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    for (size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
    if (v.size() <= 5) {
        // Short form: each digit stands for itself twice (#0af = #00aaff).
        std::string wide = "#";
        for (size_t i = 1; i < v.size(); ++i) wide += std::string(2, v[i]);
        out = ParseColor(wide);
        return true;
    }
    out = ParseColor(v);
    return true;
}

// "<name>", "<name=value>", "</name>"; value may be quoted.
struct Tag {
    // Lower-cased and without the leading slash of a closing tag; a slash at the end stays, so
    // "<br/>" gives "br/". The value keeps its case.
    std::string name;
    std::string value;
    bool closing = false;
    bool hasValue = false;
};

// Reads the tag whose '<' is at position at; end is set only on success, just past the '>'. A '<'
// inside the body rejects it: in "a < b <b>" the first '<' would give the body " b <b", so it
// fails and the real tag is still found later.
bool ReadTag(const std::string& s, size_t at, Tag& tag, size_t& end) {
    size_t close = s.find('>', at + 1);
    if (close == std::string::npos) return false;
    std::string body = s.substr(at + 1, close - at - 1);
    if (body.empty() || body.find('<') != std::string::npos) return false;
    if (body[0] == '/') {
        tag.closing = true;
        body.erase(0, 1);
    }
    size_t eq = body.find('=');
    // Without '=' eq is npos and the whole body is the name. Only the first '=' splits, so a value
    // may contain more of them.
    tag.name = Lower(body.substr(0, eq));
    if (eq != std::string::npos) {
        tag.hasValue = true;
        tag.value = body.substr(eq + 1);
        // The length check keeps a value that is a single quote character from being taken as both
        // ends of a pair.
        if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
            tag.value.back() == tag.value.front())
            tag.value = tag.value.substr(1, tag.value.size() - 2);
    }
    end = close + 1;
    return true;
}

// The unit of wrapping: a word, part of a cut word, or a hard break. Both widths are kept because
// spaces count between words but not at a line's end.
struct Piece {
    std::string text;      // with its trailing spaces
    size_t run = 0;        // index of its run
    bool newline = false;  // a hard line break
    float width = 0;       // with the trailing spaces
    float inkWidth = 0;    // without them
    float height = 0;
};

// Byte count of a UTF-8 character from its first byte, such as 3 for 0xE2. Stray continuation or
// invalid bytes count as 1, so a caller stepping by this moves forward on bad text too.
size_t Utf8Len(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::string TrimRight(const std::string& s) {
    size_t e = s.find_last_not_of(" \t");
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
}  // namespace

// The innermost open colour, size and link win, and bold is a nesting count. A closing tag with
// nothing open is swallowed without effect, and an unclosed tag lasts to the end of the text.
std::vector<RichRun> ParseRichText(const std::string& markup, const TextStyle& base) {
    std::vector<RichRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<std::string> links;
    int bold = 0;
    std::string text;
    auto style = [&] {
        TextStyle st = base;
        if (!colors.empty()) st.color = colors.back();
        if (!sizes.empty()) st.size = sizes.back();
        if (bold > 0) st.bold = true;
        return st;
    };
    // Has to run before a stack or the bold count changes, since the pending text takes the style
    // in force at this moment. Text on both sides of tags that cancel out joins up again:
    // "a<b></b>c" gives the single run "ac".
    auto flush = [&] {
        if (text.empty()) return;
        TextStyle st = style();
        std::string link = links.empty() ? std::string() : links.back();
        if (!runs.empty() && SameStyle(runs.back().style, st) && runs.back().link == link)
            runs.back().text += text;
        else
            runs.push_back({text, st, link});
        text.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        Tag tag;
        size_t end = 0;
        if (markup[i] != '<' || !ReadTag(markup, i, tag, end)) {
            text += markup[i++];
            continue;
        }
        bool known = true;
        if (tag.name == "color") {
            Color c;
            if (tag.closing) {
                flush();
                if (!colors.empty()) colors.pop_back();
            } else if (ParseHexColor(tag.value, c) || NamedColor(Lower(tag.value), c)) {
                flush();
                colors.push_back(c);
            } else
                known = false;
        } else if (tag.name == "b" && !tag.hasValue) {
            flush();
            // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
            bold = tag.closing ? std::max(0, bold - 1) : bold + 1;
        } else if (tag.name == "size") {
            if (tag.closing) {
                flush();
                if (!sizes.empty()) sizes.pop_back();
            } else {
                const std::string& v = tag.value;
                char* stop = nullptr;
                // strtof leaves stop at the first character after the number, so what remains is
                // the unit; stop still at the start means there was no number.
                float n = std::strtof(v.c_str(), &stop);
                std::string unit = stop ? std::string(stop) : std::string();
                float current = sizes.empty() ? base.size : sizes.back();
                // Written as !(n > 0) so that NaN is refused along with zero and negative sizes.
                if (v.empty() || stop == v.c_str() || !(n > 0) || (unit != "" && unit != "%" && unit != "px"))
                    known = false;
                else {
                    flush();
                    // Percentages apply to the enclosing size, not the base: with base 20, 150%
                    // gives 30 and a 50% nested inside it gives 15.
                    sizes.push_back(unit == "%" ? current * n / 100.0f : n);
                }
            }
        } else if (tag.name == "link") {
            // An opening tag without a value pushes an empty id, which hides an outer link and
            // produces no link area.
            flush();
            if (tag.closing) {
                if (!links.empty()) links.pop_back();
            } else
                links.push_back(tag.value);
        } else if ((tag.name == "br" || tag.name == "br/") && !tag.closing) {
            // No flush is needed because the style stays the same; the layout later splits the run
            // at the newline.
            text += '\n';
        } else {
            known = false;
        }
        // For an unrecognised tag only the '<' is taken as text and scanning resumes right behind
        // it, so the rest of the tag follows as ordinary characters.
        if (known)
            i = end;
        else
            text += markup[i++];
    }
    flush();
    return runs;
}

// Goes through the real parser, so unrecognised tags stay in the text and "<br>" becomes a
// newline, just as in the layout. The style passed in has no influence on the text.
std::string StripRichText(const std::string& markup) {
    std::string out;
    for (auto& r : ParseRichText(markup, TextStyle{})) out += r.text;
    return out;
}

// The point is in layout units, without any offset given to DrawRichText. The first matching area
// wins, and the pointer leads into this layout, so it is lost when the layout is rebuilt or
// destroyed.
const std::string* RichLayout::LinkAt(Vector2 p) const {
    for (auto& l : links)
        if (l.rect.Contains(p)) return &l.id;
    return nullptr;
}

// Works in passes over a list of pieces: split and measure, cut what is too wide, assign to lines,
// then place. Lines need their final height and ink width before placing, as alignment and
// baselines depend on them.
RichLayout LayoutRichText(IRenderer& r, const std::string& markup, const TextStyle& base, const RichLayoutOptions& o) {
    std::vector<RichRun> runs = ParseRichText(markup, base);

    // Words with their trailing spaces, and hard breaks.
    std::vector<Piece> pieces;
    for (size_t ri = 0; ri < runs.size(); ++ri) {
        const std::string& t = runs[ri].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                pieces.push_back({"", ri, true});
                ++i;
                continue;
            }
            // Dropped so that "\r\n" makes one break instead of two.
            if (t[i] == '\r') {
                ++i;
                continue;
            }
            // A word takes the spaces after it: "ab  cd" becomes "ab  " and "cd". Leading spaces
            // form a piece of their own with no ink.
            size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\n' && t[j] != '\r') ++j;
            while (j < t.size() && t[j] == ' ') ++j;
            pieces.push_back({t.substr(i, j - i), ri, false});
            i = j;
        }
    }
    auto measure = [&](const std::string& s, const TextStyle& st) { return r.MeasureTextStyled(s, st); };
    for (Piece& p : pieces) {
        const TextStyle& st = runs[p.run].style;
        if (p.newline) {
            p.height = measure("Ag", st).y;
            continue;
        }
        Vector2 m = measure(p.text, st);
        p.width = m.x;
        // Falls back to the font size when the renderer reports no height, so the line does not
        // collapse.
        p.height = m.y > 0 ? m.y : st.size;
        std::string ink = TrimRight(p.text);
        p.inkWidth = ink.size() == p.text.size() ? p.width : measure(ink, st).x;
    }

    // Words wider than the box are cut between characters.
    int cutWords = 0;
    if (o.wrap && o.box.width > 0) {
        std::vector<Piece> cut;
        for (Piece& p : pieces) {
            // Compared without trailing spaces, since a word that fits is not cut for the spaces
            // behind it.
            if (p.newline || p.inkWidth <= o.box.width) {
                cut.push_back(p);
                continue;
            }
            const TextStyle& st = runs[p.run].style;
            ++cutWords;
            std::string rest = p.text;
            while (!rest.empty()) {
                size_t take = 0, next = 0;
                while (next < rest.size()) {
                    size_t n = next + Utf8Len(static_cast<unsigned char>(rest[next]));
                    // The take > 0 test accepts the first character even when it alone is wider
                    // than the box; otherwise nothing would be removed and the outer loop would
                    // never end. With a box of 30 and characters of 12, "abcde" is cut into "ab",
                    // "cd" and "e".
                    if (take > 0 && measure(rest.substr(0, n), st).x > o.box.width) break;
                    // A multi-byte character cut short at the end of the text would reach past it,
                    // hence the min.
                    take = next = std::min(n, rest.size());
                }
                Piece part = p;
                part.text = rest.substr(0, take);
                Vector2 m = measure(part.text, st);
                part.width = m.x;
                std::string ink = TrimRight(part.text);
                part.inkWidth = ink.size() == part.text.size() ? m.x : measure(ink, st).x;
                cut.push_back(part);
                rest.erase(0, take);
            }
        }
        pieces.swap(cut);
    }

    // Lines.
    struct Line {
        std::vector<size_t> pieces;
        float width = 0, ink = 0, height = 0;
    };
    // Starting with one line means empty text still counts as a line, with the base style's
    // height.
    std::vector<Line> lines(1);
    float baseHeight = measure("Ag", base).y;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        if (p.newline) {
            // A blank line gets its height from the style of its break; on a line with text the
            // words alone decide.
            if (lines.back().pieces.empty()) lines.back().height = std::max(lines.back().height, p.height);
            lines.emplace_back();
            continue;
        }
        Line& cur = lines.back();
        // The new word counts without its trailing spaces: with characters of 10 and a box of 50,
        // "ab " (30) plus "cd " (ink 20) still fits. A line's first piece is accepted at any
        // width, so wrapping creates no empty lines.
        if (o.wrap && o.box.width > 0 && !cur.pieces.empty() && cur.width + p.inkWidth > o.box.width)
            lines.emplace_back();
        // Fetched again because emplace_back may have moved the lines, leaving cur dangling.
        Line& line = lines.back();
        line.pieces.push_back(i);
        line.ink = line.width + p.inkWidth;
        line.width += p.width;
        line.height = std::max(line.height, p.height);
    }

    RichLayout out;
    out.lineCount = static_cast<int>(lines.size());
    out.cutWords = cutWords;
    float total = 0;
    for (Line& l : lines) {
        if (l.height <= 0) l.height = baseHeight;
        total += l.height * o.lineSpacing;
        out.size.x = std::max(out.size.x, l.ink);
    }
    // Two lines of height 20 at spacing 1.5 add up to 60, less 20 * 0.5, giving 50.
    if (!lines.empty()) total -= lines.back().height * (o.lineSpacing - 1);  // no spacing after the last line
    out.size.y = total;
    float y = o.box.y;
    if (o.verticalAlign == TextVerticalAlign::Middle)
        y += (o.box.height - total) * 0.5f;
    else if (o.verticalAlign == TextVerticalAlign::Bottom)
        y += o.box.height - total;

    for (Line& l : lines) {
        float x = o.box.x;
        if (o.align == TextAlign::Center)
            x += (o.box.width - l.ink) * 0.5f;
        else if (o.align == TextAlign::Right)
            x += o.box.width - l.ink;
        float ascent = l.height * kAscentShare;
        for (size_t k = 0; k < l.pieces.size(); ++k) {
            const Piece& p = pieces[l.pieces[k]];
            const RichRun& run = runs[p.run];
            bool last = k + 1 == l.pieces.size();
            float w = last ? p.inkWidth : p.width;
            float top = y + ascent - p.height * kAscentShare;
            PlacedRun* prev = out.runs.empty() ? nullptr : &out.runs.back();
            // Words of one style on one line are drawn as one piece of text.
            if (k > 0 && prev && SameStyle(prev->style, run.style) && prev->link == run.link &&
                prev->position.y == top) {
                prev->text += last ? TrimRight(p.text) : p.text;
                prev->width = x + w - prev->position.x;
            } else {
                out.runs.push_back({last ? TrimRight(p.text) : p.text, run.style, {x, top}, w, run.link});
            }
            if (!run.link.empty()) {
                // As tall as the whole line, not the word, so neighbouring words of different
                // sizes can share one rectangle. Areas with the same id that touch on one line are
                // merged, allowing half a unit for rounding.
                Rect rr{x, y, w, l.height};
                LinkArea* la = out.links.empty() ? nullptr : &out.links.back();
                if (k > 0 && la && la->id == run.link && la->rect.y == y &&
                    std::fabs(la->rect.x + la->rect.width - x) < 0.5f)
                    la->rect.width = x + w - la->rect.x;
                else
                    out.links.push_back({run.link, rr});
            }
            x += p.width;
        }
        y += l.height * o.lineSpacing;
    }
    // A line's last piece can be nothing but spaces in a style of its own; trimmed, it leaves no
    // text to draw.
    std::erase_if(out.runs, [](const PlacedRun& p) { return p.text.empty(); });
    return out;
}

void DrawRichText(IRenderer& r, const RichLayout& layout, float alpha, Vector2 offset) {
    for (const PlacedRun& run : layout.runs) {
        TextStyle st = run.style;
        st.color.a *= alpha;
        st.outlineColor.a *= alpha;
        // Fill and outline are checked separately, because text with a transparent fill can still
        // show its outline.
        if (st.color.a <= 0 && (st.outline <= 0 || st.outlineColor.a <= 0)) continue;
        r.DrawTextStyled(run.text, run.position + offset, st);
    }
}

// Repeating the same values costs only this comparison. A new layout option has to be added to it,
// or changing that option would not trigger a new layout.
void RichTextBlock::Set(const std::string& markup, const TextStyle& base, const RichLayoutOptions& o) {
    bool same = markup == markup_ && SameStyle(base, base_) && o.align == options_.align &&
                o.verticalAlign == options_.verticalAlign && o.wrap == options_.wrap &&
                o.lineSpacing == options_.lineSpacing && o.box.x == options_.box.x && o.box.y == options_.box.y &&
                o.box.width == options_.box.width && o.box.height == options_.box.height;
    if (same) return;
    markup_ = markup;
    base_ = base;
    options_ = o;
    dirty_ = true;
}

// A different renderer may measure text differently, so the layout belongs to the one it was made
// with; only its address is kept, for comparison. The returned reference shows new contents after
// the next rebuild.
const RichLayout& RichTextBlock::Layout(IRenderer& r) {
    if (dirty_ || laidOutFor_ != &r) {
        layout_ = LayoutRichText(r, markup_, base_, options_);
        laidOutFor_ = &r;
        dirty_ = false;
    }
    return layout_;
}

void RichTextBlock::Draw(IRenderer& r, float alpha) {
    DrawRichText(r, Layout(r), alpha);
}

}  // namespace Engine
