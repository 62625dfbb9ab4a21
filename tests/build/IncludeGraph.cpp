/*
 * Works out which files a compiled object read, from Ninja's dependency log or a make-style
 * depfile, and which includes lead from one file to another. Both parsers take text and give the
 * same ObjectDeps, so a caller can use either source. The include search reads files from disk and
 * matches their lines without preprocessing, so an include inside a false #if counts too.
 */
#include "IncludeGraph.h"

#include <deque>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace buildcheck {
namespace {

std::string_view Trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

}  // namespace

std::vector<ObjectDeps> ParseNinjaDeps(std::string_view text) {
    // "object: #deps N, deps mtime M (VALID)" then one indented file per line, then a blank line.
    std::vector<ObjectDeps> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        // When the last line has no newline, end is the text's size and pos goes one past it,
        // which ends the loop.
        pos = end + 1;
        if (Trim(line).empty()) {
            continue;
        }
        if (line.front() == ' ' || line.front() == '\t') {
            if (!out.empty()) {
                out.back().files.emplace_back(std::string(Trim(line)));
            }
            continue;
        }
        size_t colon = line.find(": #deps");
        out.push_back(
            {std::string(colon == std::string_view::npos ? line : line.substr(0, colon)), {}});
    }
    return out;
}

ObjectDeps ParseDepfile(std::string_view text) {
    ObjectDeps deps;
    std::string word;
    bool haveTarget = false;
    auto flush = [&] {
        if (word.empty()) {
            return;
        }
        // In "x.o: a.cpp", the word "x.o:" loses its colon and becomes the object, and a.cpp is
        // then a file. Words before the object are dropped.
        if (!haveTarget && word.back() == ':') {
            word.pop_back();
            deps.object = word;
            haveTarget = true;
        } else if (haveTarget) {
            deps.files.emplace_back(word);
        }
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            // A backslash before a line end ends the word but not the rule: a newline skipped here
            // does not reach the check below that stops at a second rule.
            if (next == '\n' || next == '\r') {
                flush();
                ++i;
                continue;
            }
            if (next == ' ') {
                word += ' ';
                ++i;
                continue;
            }
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            flush();
            // A second rule (empty targets for headers, from -MP) ends the first.
            if (c == '\n' && haveTarget && !deps.files.empty() && i + 1 < text.size() &&
                text[i + 1] != ' ' && text[i + 1] != '\t') {
                break;
            }
            continue;
        }
        word += c;
    }
    // The text may end without whitespace, which leaves the last word still unstored.
    flush();
    return deps;
}

std::vector<std::string> IncludesOf(const std::filesystem::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, include)) {
            names.push_back(match[1]);
        }
    }
    return names;
}

std::vector<std::string> IncludeChain(const std::filesystem::path& root,
                                      const std::filesystem::path& source,
                                      std::string_view target) {
    // Breadth first, so the chain named is a shortest one.
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue;
    const std::string start = source.string();
    cameFrom[start] = "";
    queue.push_back(start);
    while (!queue.empty()) {
        std::string current = queue.front();
        queue.pop_front();
        std::filesystem::path file = current == start ? source : root / current;
        for (const std::string& name : IncludesOf(file)) {
            // Names already reached are skipped, which ends include cycles and keeps the first,
            // shortest way to each.
            if (cameFrom.count(name)) {
                continue;
            }
            // Compared before the file check, so the target need not exist under root and may be a
            // library's header.
            if (name == target) {
                std::vector<std::string> chain{name};
                // Walks back to the start, whose entry is the empty string. If a.cpp includes b.h
                // and b.h includes the target c.h, the chain grows from c.h to b.h, c.h and then
                // a.cpp, b.h, c.h.
                for (std::string at = current; !at.empty(); at = cameFrom[at]) {
                    chain.insert(chain.begin(), at);
                }
                return chain;
            }
            // Only our own headers are followed; a library's headers end the search.
            if (std::filesystem::is_regular_file(root / name)) {
                cameFrom[name] = current;
                queue.push_back(name);
            }
        }
    }
    return {};
}

}  // namespace buildcheck
