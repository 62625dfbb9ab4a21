#include "engine/data/JsonFile.h"

#include "engine/data/ContentError.h"
#include "engine/data/TextFile.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

std::string DumpScalar(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Cuts `text` to `length` bytes without splitting a UTF-8 sequence.
void CutAt(std::string& text, size_t length) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    text.resize(length);
}

// Counts how deep the text nests, stopping at kMaxDepth; a syntax error ends the count early
// and is left for the real parse to report.
class DepthProbe : public json::json_sax_t {
public:
    int deepest = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(json::number_integer_t) override { return true; }
    bool number_unsigned(json::number_unsigned_t) override { return true; }
    bool number_float(json::number_float_t, const json::string_t&) override { return true; }
    bool string(json::string_t&) override { return true; }
    bool binary(json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(json::string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override {
        return false;
    }

private:
    bool Open() {
        deepest = std::max(deepest, ++depth_);
        return depth_ <= JsonFile::kMaxDepth;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

// The deepest nesting of `text`, where the outermost value counts 0.
int DepthOf(const std::string& text) {
    DepthProbe probe;
    json::sax_parse(text, &probe);
    return probe.deepest - 1;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, nlohmann::json> files;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

nlohmann::json JsonFile::Read(const std::string& path) {
    return Parse(TextFile::Read(path), path);
}

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& path) {
    // The depth is checked by a first pass that builds nothing, before any reader can recurse
    // into the value: the library's callback parser would do it in one pass, but it rescans a
    // container on every value it closes, which is quadratic in a long array of objects.
    if (DepthOf(text) >= kMaxDepth) {
        throw ContentError(path, "", "",
                           "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(path, "", "", std::string("malformed JSON: ") + e.what());
    } catch (const json::exception& e) {
        // A number too large for a double, for one.
        throw ContentError(path, "", "", std::string("bad JSON value: ") + e.what());
    }
}

const nlohmann::json& JsonFile::ReadCached(const std::string& path) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.files.find(path);
    if (it == cache.files.end()) {
        it = cache.files.emplace(path, Read(path)).first;
    }
    return it->second;
}

std::string JsonFile::Excerpt(const nlohmann::json& value) {
    // Written out by hand with a stack of open containers, stopping once long enough: the
    // library's own dump recurses and writes the whole value.
    struct Open {
        const json* container;
        json::const_iterator next;
        bool first;
    };
    std::vector<Open> open;
    std::string out;
    auto put = [&](const json& v) {
        if (v.is_object() || v.is_array()) {
            out += v.is_object() ? '{' : '[';
            open.push_back({&v, v.cbegin(), true});
        } else {
            out += DumpScalar(v);
        }
    };
    put(value);
    while (!open.empty() && out.size() <= kExcerptLength) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            out += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (!top.first) {
            out += ',';
        }
        top.first = false;
        auto item = top.next++;
        if (top.container->is_object()) {
            out += DumpScalar(json(item.key())) + ':';
        }
        put(*item);
    }
    if (out.size() > kExcerptLength) {
        CutAt(out, kExcerptLength);
        out += "...";
    }
    return out;
}

void JsonFile::Forget(const std::string& path) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.files.erase(path);
}

}  // namespace engine
