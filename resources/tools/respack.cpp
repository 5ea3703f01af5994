// SPDX-License-Identifier: GPL-3.0-or-later
// Packs resources and version blocks for the deliverables.
//
//   muldrex-respack version -o OUT --file-version A.B.C.D --product-version A.B.C.D [--string KEY=VALUE]...
//   muldrex-respack resources -o OUT [--text TYPE:ID=FILE]... [--raw TYPE:ID=FILE]... [--strings FILE]...
//   muldrex-respack seal FILE
//
// --text takes a UTF-8 text file and stores it as the system's text resources
// are read: UTF-16 little endian with the byte-order mark, every line (the last
// one included) ended by CR LF. --raw stores the file's bytes unchanged.
// --strings takes a UTF-8 file of lines "id##text" and stores each line as the
// string-table entry (type STRING) of its id, UTF-16 little endian without a
// byte-order mark, the escapes \n and \t turned into a line feed and a tab; an
// id given twice, a bad id or an empty text is refused.
// seal writes the checksum of a linked library into the seal it carries (see
// platform/os/file_seal.h), in place; run after every link.
#include "platform/os/file_seal.h"
#include "platform/os/file_version.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::vector<std::byte>& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::array<std::uint16_t, 4> parseVersion(const std::string& text)
{
    std::array<std::uint16_t, 4> parts{};
    std::istringstream in(text);
    std::string part;
    for (auto& p : parts) {
        if (!std::getline(in, part, '.'))
            throw std::runtime_error("bad version " + text);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || end != part.data() + part.size() || value > 0xFFFF)
            throw std::runtime_error("bad version " + text);
        p = static_cast<std::uint16_t>(value);
    }
    return parts;
}

// "TYPE:ID=FILE"
platform::ResourceEntry parseEntry(const std::string& arg, bool asText)
{
    const auto colon = arg.find(':');
    const auto equals = arg.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos)
        throw std::runtime_error("bad resource " + arg);
    platform::ResourceEntry e;
    e.type = arg.substr(0, colon);
    const std::string id = arg.substr(colon + 1, equals - colon - 1);
    const auto [idEnd, ec] = std::from_chars(id.data(), id.data() + id.size(), e.id);
    if (ec != std::errc() || idEnd != id.data() + id.size())
        throw std::runtime_error("bad resource id " + arg);
    const std::string path = arg.substr(equals + 1);
    std::string content = readFile(path);
    if (asText) {
        if (!platform::isValidUtf8(content))
            throw std::runtime_error(path + " is not valid UTF-8");
        std::u16string text;
        std::size_t start = 0;
        while (start < content.size()) {
            std::size_t end = content.find('\n', start);
            if (end == std::string::npos)
                end = content.size();
            std::string line = content.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            text += platform::fromUtf8(line);
            text += u"\r\n";
            start = end + 1;
        }
        const std::string bytes = platform::toUtf16le(text, true);
        e.data.resize(bytes.size());
        std::memcpy(e.data.data(), bytes.data(), bytes.size());
    } else {
        e.data.resize(content.size());
        std::memcpy(e.data.data(), content.data(), content.size());
    }
    return e;
}

// "id##text" lines of a string table.
std::vector<platform::ResourceEntry> parseStrings(const std::string& path)
{
    const std::string content = readFile(path);
    if (!platform::isValidUtf8(content))
        throw std::runtime_error(path + " is not valid UTF-8");
    std::vector<platform::ResourceEntry> entries;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::string where = path + ":" + std::to_string(lineNumber);
        const auto mark = line.find("##");
        if (mark == std::string::npos || mark + 2 == line.size())
            throw std::runtime_error(where + ": expected id##text");
        platform::ResourceEntry e;
        e.type = "STRING";
        const auto [idEnd, ec] = std::from_chars(line.data(), line.data() + mark, e.id);
        if (ec != std::errc() || idEnd != line.data() + mark)
            throw std::runtime_error(where + ": bad id");
        for (const auto& other : entries)
            if (other.id == e.id)
                throw std::runtime_error(where + ": id " + std::to_string(e.id) + " given twice");
        // Line breaks and tabs of an entry are written as the escapes \n and \t.
        std::u16string text;
        const std::u16string roh = platform::fromUtf8(line.substr(mark + 2));
        for (std::size_t i = 0; i < roh.size(); ++i) {
            if (roh[i] == u'\\' && i + 1 < roh.size() && (roh[i + 1] == u'n' || roh[i + 1] == u't')) {
                text += roh[i + 1] == u'n' ? u'\n' : u'\t';
                ++i;
            } else {
                text += roh[i];
            }
        }
        const std::string bytes = platform::toUtf16le(text, false);
        e.data.resize(bytes.size());
        std::memcpy(e.data.data(), bytes.data(), bytes.size());
        entries.push_back(std::move(e));
    }
    return entries;
}

int run(int argc, char** argv)
{
    if (argc < 2)
        throw std::runtime_error("usage: muldrex-respack version|resources -o OUT ... | seal FILE");
    const std::string mode = argv[1];
    if (mode == "seal") {
        if (argc != 3)
            throw std::runtime_error("usage: muldrex-respack seal FILE");
        if (const auto fault = platform::sealFile(argv[2]))
            throw std::runtime_error(*fault);
        return 0;
    }
    std::string out;
    platform::FileVersion version;
    std::vector<platform::ResourceEntry> entries;
    for (int i = 2; i < argc; ++i) {
        const std::string opt = argv[i];
        if (i + 1 >= argc)
            throw std::runtime_error("missing value after " + opt);
        const std::string value = argv[++i];
        if (opt == "-o")
            out = value;
        else if (opt == "--file-version")
            version.file = parseVersion(value);
        else if (opt == "--product-version")
            version.product = parseVersion(value);
        else if (opt == "--string") {
            const auto eq = value.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error("bad string " + value);
            version.strings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else if (opt == "--text")
            entries.push_back(parseEntry(value, true));
        else if (opt == "--raw")
            entries.push_back(parseEntry(value, false));
        else if (opt == "--strings") {
            for (auto& e : parseStrings(value))
                entries.push_back(std::move(e));
        } else
            throw std::runtime_error("unknown option " + opt);
    }
    if (out.empty())
        throw std::runtime_error("no output file (-o)");
    if (mode == "version")
        writeFile(out, platform::encodeVersionBlock(version));
    else if (mode == "resources")
        writeFile(out, platform::encodeResourceTable(entries));
    else
        throw std::runtime_error("unknown mode " + mode);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "muldrex-respack: %s\n", e.what());
        return 1;
    }
}
