#include "scenario/scenario.h"

namespace scenario {

namespace {

std::optional<int> parseMs(std::string_view w) {
    auto n = parseInteger(w);
    if (!n || *n < 0 || *n > 86400000) return std::nullopt;
    return static_cast<int>(*n);
}

// Parses "A-B" or "A" into the mask.
bool parseRange(std::string_view w, Mask& mask) {
    auto dash = w.find('-');
    auto a = parseInteger(w.substr(0, dash));
    auto b = dash == std::string_view::npos ? a : parseInteger(w.substr(dash + 1));
    if (!a || !b || *a < 0 || *b < *a || *b >= static_cast<long long>(kFrameSize)) return false;
    for (long long i = *a; i <= *b; i++) mask.set(static_cast<size_t>(i));
    return true;
}

std::string joinWords(const std::vector<std::string_view>& words, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; i++) {
        if (!s.empty()) s += ' ';
        s += words[i];
    }
    return s;
}

bool parseLine(std::string_view text, Step& step, std::string* why) {
    auto words = splitWords(text);
    const std::string_view cmd = words[0];
    const size_t n = words.size();
    auto bad = [&](std::string m) {
        *why = std::move(m);
        return false;
    };
    // "within MS" as the last two words, when allowed.
    auto takeWithin = [&](size_t& end, int dflt) {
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
        return end == 1 || bad("accept takes only 'within MS'");
    }
    if (cmd == "send") {
        step.op = Op::Send;
        if (n < 2) return bad("send: frame missing");
        auto f = parseFrame(joinWords(words, 1, n), why);
        if (!f) return false;
        step.bytes.assign(f->begin(), f->end());
        return true;
    }
    if (cmd == "send-raw") {
        step.op = Op::SendRaw;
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
        size_t frameEnd = end;
        for (size_t i = 1; i < end; i++)
            if (words[i] == "ignore") {
                frameEnd = i;
                break;
            }
        if (frameEnd < end) {
            if (frameEnd + 1 == end) return bad("ignore: ranges missing");
            for (size_t i = frameEnd + 1; i < end; i++) {
                if (words[i] == "ignore") continue;
                if (!parseRange(words[i], step.ignore))
                    return bad("ignore: '" + std::string(words[i]) +
                               "' is not a range A-B within 0..271");
            }
        }
        if (frameEnd < 2) return bad("expect: frame missing");
        auto f = parseFrame(joinWords(words, 1, frameEnd), why);
        if (!f) return false;
        step.frame = *f;
        return true;
    }
    if (cmd == "expect-silence" || cmd == "pause") {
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
    if (cmd == "skip") {
        step.op = Op::Skip;
        auto n3 = n == 2 && words[1].substr(0, 4) == "cmd=" ? parseInteger(words[1].substr(4))
                                                           : std::nullopt;
        if (!n3 || *n3 < 0 || *n3 > 255) return bad("skip: expected cmd=N with N in 0..255");
        step.cmd = static_cast<uint8_t>(*n3);
        return true;
    }
    if (cmd == "close") {
        step.op = Op::Close;
        return n == 1 || bad("close takes nothing");
    }
    return bad("unknown command '" + std::string(cmd) + "'");
}

}  // namespace

std::optional<Scenario> parseScenario(std::string_view text, std::string* error) {
    Scenario sc;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        lineNo++;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        Step step;
        step.line = lineNo;
        step.text = joinWords(words, 0, words.size());
        std::string why;
        if (!parseLine(line, step, &why)) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        sc.steps.push_back(std::move(step));
        if (eol == text.size()) break;
    }
    return sc;
}

}  // namespace scenario
