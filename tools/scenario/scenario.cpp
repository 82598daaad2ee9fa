/*
 * Parses a scenario file into one Step per line that has words. parseScenario cuts the text into
 * lines, strips # comments outside quotes, and passes each line to parseLine along with the
 * captures that lines above have defined. A line's captures are added only after it passes, so a
 * name can be used only below its capture, and a later capture of the same name replaces the
 * entry. FRAME arguments go through takeUses, which turns bOFFSET=$NAME words into CaptureUse
 * records before the rest reaches parseFrame. The first error stops parsing.
 */
#include "scenario/scenario.h"

#include <map>

namespace scenario {

namespace {

// The captures that earlier lines define: name -> the last line capturing it and how many
// bytes it keeps.
struct Known {
    // The line of the latest capture of the name.
    int line = 0;
    // The number of captured bytes, to - from + 1.
    size_t length = 0;
};
using KnownCaptures = std::map<std::string, Known, std::less<>>;

// ASCII letters and digits only, and at least one character; an underscore is refused.
bool isName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Whole milliseconds from 0 to 86400000, which is 24 hours, so the value fits an int.
std::optional<int> parseMs(std::string_view w) {
    auto n = parseInteger(w);
    if (!n || *n < 0 || *n > 86400000) return std::nullopt;
    return static_cast<int>(*n);
}

// Parses "A-B" or "A" into the mask, and gives the range's ends.
bool parseRange(std::string_view w, Mask& mask, size_t* from = nullptr, size_t* to = nullptr) {
    // "5-9" marks bits 5 to 9 and "7" marks only bit 7. "9-5", "-3" (empty start) and any end past
    // 271 fail, and in each failing case the mask is left untouched.
    auto dash = w.find('-');
    auto a = parseInteger(w.substr(0, dash));
    auto b = dash == std::string_view::npos ? a : parseInteger(w.substr(dash + 1));
    if (!a || !b || *a < 0 || *b < *a || *b >= static_cast<long long>(kFrameSize)) return false;
    for (long long i = *a; i <= *b; i++) mask.set(static_cast<size_t>(i));
    if (from) *from = static_cast<size_t>(*a);
    if (to) *to = static_cast<size_t>(*b);
    return true;
}

// Rejoins words[from..to) with single spaces; quoted words keep their quotes, so parseFrame splits
// them the same way again.
std::string joinWords(const std::vector<std::string_view>& words, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; i++) {
        if (!s.empty()) s += ' ';
        s += words[i];
    }
    return s;
}

// The frame text of words[from..to) without its bOFFSET=$NAME words, which become uses of
// earlier captures.
bool takeUses(const std::vector<std::string_view>& words, size_t from, size_t to, const KnownCaptures& known,
              Step& step, std::string& frameText, std::string* why) {
    // A word counts as a use only if it starts with 'b' and contains "=$"; every other word, t
    // runs included, is kept for parseFrame. Each use is checked for offset, name, an earlier
    // capture and fit: a 4-byte capture at b270 would need 274 bytes and is refused.
    std::vector<std::string_view> kept;
    for (size_t i = from; i < to; i++) {
        const auto w = words[i];
        const auto eq = w.find("=$");
        if (w.size() < 2 || w[0] != 'b' || eq == std::string_view::npos) {
            kept.push_back(w);
            continue;
        }
        const auto key = w.substr(0, eq);
        const auto name = w.substr(eq + 2);
        auto off = parseInteger(key.substr(1));
        if (!off || *off < 0 || *off >= static_cast<long long>(kFrameSize) || key[1] == '+' || key[1] == '-') {
            *why = std::string(key) + ": offset must be 0..271";
            return false;
        }
        if (!isName(name)) {
            *why = "'" + std::string(w) + "': a capture's name is letters and digits";
            return false;
        }
        const auto it = known.find(name);
        if (it == known.end()) {
            *why = "$" + std::string(name) + ": no earlier line captures it";
            return false;
        }
        if (static_cast<size_t>(*off) + it->second.length > kFrameSize) {
            *why = std::string(w) + ": the captured bytes must lie within 0..271";
            return false;
        }
        step.uses.push_back({static_cast<size_t>(*off), std::string(name), it->second.line});
    }
    std::string joined;
    for (auto w : kept) {
        if (!joined.empty()) joined += ' ';
        joined += w;
    }
    frameText = std::move(joined);
    return true;
}

// Called only for lines with at least one word, since words[0] is read without a check.
bool parseLine(std::string_view text, Step& step, std::string* why, const KnownCaptures& known) {
    auto words = splitWords(text);
    const std::string_view cmd = words[0];
    const size_t n = words.size();
    auto bad = [&](std::string m) {
        *why = std::move(m);
        return false;
    };
    // "within MS" as the last two words, when allowed.
    auto takeWithin = [&](size_t& end, int dflt) {
        // The default is set first. within counts only as the last two words, and end drops by 2
        // so the caller can check what remains: "accept within 500" leaves end at 1.
        step.ms = dflt;
        if (end >= 2 && words[end - 2] == "within") {
            auto ms = parseMs(words[end - 1]);
            if (!ms) return bad("within: expected milliseconds");
            step.ms = *ms;
            end -= 2;
        }
        return true;
    };
    if (cmd == "accept") {
        step.op = Op::Accept;
        size_t end = n;
        if (!takeWithin(end, kDefaultAcceptMs)) return false;
        // bad always returns false, so this yields true only when nothing else follows.
        return end == 1 || bad("accept takes only 'within MS'");
    }
    if (cmd == "send") {
        step.op = Op::Send;
        if (n < 2) return bad("send: frame missing");
        std::string frameText;
        // The uses are removed before parseFrame, so the remaining words must still include cmd=,
        // which parseFrame requires.
        if (!takeUses(words, 1, n, known, step, frameText, why)) return false;
        auto f = parseFrame(frameText, why);
        if (!f) return false;
        step.bytes.assign(f->begin(), f->end());
        return true;
    }
    if (cmd == "send-raw") {
        step.op = Op::SendRaw;
        // The rest of the line is raw bytes of any length, not a frame, with blanks allowed
        // between pairs; it takes no $NAME uses.
        auto bytes = parseHex(joinWords(words, 1, n), why);
        if (!bytes) return false;
        if (bytes->empty()) return bad("send-raw: no bytes");
        step.bytes = std::move(*bytes);
        return true;
    }
    if (cmd == "expect") {
        step.op = Op::Expect;
        size_t end = n;
        if (!takeWithin(end, kDefaultExpectMs)) return false;
        // The frame ends at the first ignore or capture word. In "expect cmd=5 ignore 20-23
        // capture K=30-33 within 900", the frame is cmd=5 and ms is 900.
        size_t frameEnd = end;
        for (size_t i = 1; i < end; i++)
            if (words[i] == "ignore" || words[i] == "capture") {
                frameEnd = i;
                break;
            }
        // Sections after the frame: "ignore A-B ..." and "capture NAME=A-B ...", each with
        // at least one entry.
        std::string_view section;
        // entries starts true so that the first section word passes. A section word followed by
        // another section word, or by the end, fails here or after the loop.
        bool entries = true;
        for (size_t i = frameEnd; i < end; i++) {
            if (words[i] == "ignore" || words[i] == "capture") {
                if (!entries) return bad(std::string(section) + ": ranges missing");
                section = words[i];
                entries = false;
                continue;
            }
            entries = true;
            if (section == "ignore") {
                if (!parseRange(words[i], step.ignore))
                    return bad("ignore: '" + std::string(words[i]) +
                               "' is not a range A-B within 0..271");
                continue;
            }
            const auto eq = words[i].find('=');
            Capture c;
            // parseRange marks the captured range in step.ignore, which is how a capture's bytes
            // are left out of its own comparison.
            if (eq == std::string_view::npos || !isName(words[i].substr(0, eq)) ||
                !parseRange(words[i].substr(eq + 1), step.ignore, &c.from, &c.to))
                return bad("capture: '" + std::string(words[i]) +
                           "' is not NAME=A-B with a name of letters and digits and a range within 0..271");
            c.name = std::string(words[i].substr(0, eq));
            step.captures.push_back(std::move(c));
        }
        if (!entries) return bad(std::string(section) + ": ranges missing");
        // Fewer than two words means ignore, capture or within came right after expect.
        if (frameEnd < 2) return bad("expect: frame missing");
        std::string frameText;
        if (!takeUses(words, 1, frameEnd, known, step, frameText, why)) return false;
        auto f = parseFrame(frameText, why);
        if (!f) return false;
        step.frame = *f;
        return true;
    }
    if (cmd == "expect-silence" || cmd == "pause") {
        // pause and expect-silence share one syntax: exactly one word of milliseconds.
        step.op = cmd == "pause" ? Op::Pause : Op::ExpectSilence;
        if (n != 2) return bad(std::string(cmd) + ": expected one number of milliseconds");
        auto ms = parseMs(words[1]);
        if (!ms) return bad(std::string(cmd) + ": expected one number of milliseconds");
        step.ms = *ms;
        return true;
    }
    if (cmd == "expect-close") {
        step.op = Op::ExpectClose;
        size_t end = n;
        if (!takeWithin(end, kDefaultCloseMs)) return false;
        return end == 1 || bad("expect-close takes only 'within MS'");
    }
    if (cmd == "skip" || cmd == "relay") {
        step.op = cmd == "skip" ? Op::Skip : Op::Relay;
        // Exactly two words, and the second must be cmd=N; any other shape leaves n3 empty and
        // fails.
        auto n3 = n == 2 && words[1].substr(0, 4) == "cmd=" ? parseInteger(words[1].substr(4))
                                                           : std::nullopt;
        if (!n3 || *n3 < 0 || *n3 > 255) return bad(std::string(cmd) + ": expected cmd=N with N in 0..255");
        step.cmd = static_cast<uint8_t>(*n3);
        return true;
    }
    if (cmd == "answer") {
        step.op = Op::Answer;
        auto n3 = n >= 2 && words[1].substr(0, 4) == "cmd=" ? parseInteger(words[1].substr(4)) : std::nullopt;
        if (!n3 || *n3 < 0 || *n3 > 255) return bad("answer: expected cmd=N with N in 0..255, then the frame");
        if (n < 3) return bad("answer: frame missing");
        step.cmd = static_cast<uint8_t>(*n3);
        // The answer is fixed: it names no captured bytes (the frame syntax refuses $NAME).
        auto f = parseFrame(joinWords(words, 2, n), why);
        if (!f) return false;
        step.bytes.assign(f->begin(), f->end());
        return true;
    }
    if (cmd == "hold") {
        step.op = Op::Hold;
        size_t end = n;
        if (!takeWithin(end, kDefaultHoldMs)) return false;
        // Exactly one name once any within is removed; without within the limit is kDefaultHoldMs.
        if (end != 2 || !isName(words[1])) return bad("hold: expected one name of letters and digits, then 'within MS'");
        step.name = std::string(words[1]);
        return true;
    }
    if (cmd == "close") {
        step.op = Op::Close;
        return n == 1 || bad("close takes nothing");
    }
    return bad("unknown command '" + std::string(cmd) + "'");
}

}  // namespace

// Looping while pos <= size also reads a last line that has no newline. Empty text gives a
// scenario with no steps.
std::optional<Scenario> parseScenario(std::string_view text, std::string* error) {
    Scenario sc;
    KnownCaptures known;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Blank and comment-only lines are counted as well, so error numbers and Step::line match
        // the file.
        lineNo++;
        // findOutsideQuotes keeps a # inside t5="a#b" as part of the text.
        if (auto hash = findOutsideQuotes(line, '#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        Step step;
        step.line = lineNo;
        // text keeps the words joined by single spaces, with the comment removed.
        step.text = joinWords(words, 0, words.size());
        std::string why;
        if (!parseLine(line, step, &why, known)) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        // Registered only after the line passes, so an expect cannot use a $NAME it captures
        // itself. For example, K=30-33 records a length of 4, and a later capture of K replaces
        // this entry.
        for (const auto& c : step.captures) known[c.name] = {lineNo, c.to - c.from + 1};
        sc.steps.push_back(std::move(step));
        if (eol == text.size()) break;
    }
    return sc;
}

}  // namespace scenario
