// SPDX-License-Identifier: GPL-3.0-or-later
// The structure check of a library file before it is loaded: the real
// deliverables and the libraries of this process hold together; copies of the
// small test plug-in with one field broken each do not.
#include "platform/os/elf_check.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace elf_check_test {

namespace {

namespace fs = std::filesystem;

// The Elf64 structures below are applied to the plug-in's bytes with no check of its class, so the
// test is only built where pointers are 64 bits.
static_assert(sizeof(void*) == 8, "the damaged copies are laid out as 64-bit files");

// Reads the whole file into bytes; a file that cannot be opened yields an empty vector, which the
// good-image size assertion then stops.
std::vector<std::byte> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// A copy of a library's bytes with a way to find and change its fields.
class Image
{
public:
    // Image owns its bytes, so copying an Image copies them; the row loop relies on this to damage
    // a fresh copy each time.
    explicit Image(std::vector<std::byte> bytes) : m_bytes(std::move(bytes)) {}

    // Reads a T at any byte offset through memcpy, which needs no alignment; offset plus sizeof(T)
    // must lie within the bytes, as nothing here checks it.
    template <typename T> T get(std::size_t offset) const
    {
        T value;
        std::memcpy(&value, m_bytes.data() + offset, sizeof value);
        return value;
    }
    // Writes value's bytes at offset, with the same unchecked bounds as get.
    template <typename T> void set(std::size_t offset, T value)
    {
        std::memcpy(m_bytes.data() + offset, &value, sizeof value);
    }
    // Changes one field of the structure at offset.
    template <typename T, typename Field> void change(std::size_t offset, Field T::*field, Field value)
    {
        // Reads the whole structure, changes one member through the pointer to member and writes
        // it all back, so neighbouring fields keep their bytes: change(0, &Elf64_Ehdr::e_phnum, 0)
        // rewrites the 64-byte file header with only e_phnum zeroed.
        T whole = get<T>(offset);
        whole.*field = value;
        set(offset, whole);
    }
    template <typename T, typename Field> Field field(std::size_t offset, Field T::*field) const
    {
        // Reads one member the same way, for rows that base a new value on the old one.
        return get<T>(offset).*field;
    }

    Elf64_Ehdr header() const { return get<Elf64_Ehdr>(0); }
    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::byte>& bytes() const { return m_bytes; }

    // The offset of the n-th program header of a type.
    std::size_t programHeader(std::uint32_t type, int n = 0) const
    {
        // Walks the table at e_phoff in 56-byte steps; n-- == 0 counts matches down, so n = 1
        // skips the first header of the type and returns the second. With no match it records a
        // test failure and returns 0, the file header's own offset.
        const Elf64_Ehdr e = header();
        for (std::size_t i = 0; i < e.e_phnum; ++i) {
            const std::size_t at = e.e_phoff + i * sizeof(Elf64_Phdr);
            if (get<Elf64_Phdr>(at).p_type == type && n-- == 0)
                return at;
        }
        ADD_FAILURE() << "no program header of type " << type;
        return 0;
    }

    // Where a loaded address lies in the file.
    std::size_t fileOffset(std::uint64_t address) const
    {
        // Maps an address through the loaded segment whose file bytes hold it: with p_vaddr 0x3000
        // and p_offset 0x2000, address 0x3010 lies at 0x2010. An address in a segment's
        // memory-only tail past p_filesz has no file offset and fails.
        const Elf64_Ehdr e = header();
        for (std::size_t i = 0; i < e.e_phnum; ++i) {
            const auto ph = get<Elf64_Phdr>(e.e_phoff + i * sizeof(Elf64_Phdr));
            if (ph.p_type == PT_LOAD && address >= ph.p_vaddr && address < ph.p_vaddr + ph.p_filesz)
                return ph.p_offset + (address - ph.p_vaddr);
        }
        ADD_FAILURE() << "address " << address << " is not loaded from the file";
        return 0;
    }

    // The offset of the dynamic section's first entry of a tag.
    std::size_t dynamicEntry(std::int64_t tag) const
    {
        // Scans the dynamic segment by file offset in 16-byte entries up to its p_filesz, so only
        // the earliest entry of the tag is found.
        const auto dynamic = get<Elf64_Phdr>(programHeader(PT_DYNAMIC));
        for (std::size_t at = dynamic.p_offset; at < dynamic.p_offset + dynamic.p_filesz;
             at += sizeof(Elf64_Dyn)) {
            if (get<Elf64_Dyn>(at).d_tag == tag)
                return at;
        }
        ADD_FAILURE() << "no dynamic entry " << tag;
        return 0;
    }
    std::uint64_t dynamicValue(std::int64_t tag) const
    {
        return get<Elf64_Dyn>(dynamicEntry(tag)).d_un.d_val;
    }
    // Writes the d_un union, 8 bytes into the entry, and leaves the tag; setDynamicTag instead
    // rewrites the tag, which rows use to hide an entry under another tag such as DT_LOOS + 0x100.
    void setDynamicValue(std::int64_t tag, std::uint64_t value)
    {
        set(dynamicEntry(tag) + offsetof(Elf64_Dyn, d_un), value);
    }
    void setDynamicTag(std::int64_t tag, std::int64_t newTag) { set(dynamicEntry(tag), newTag); }

    // The offset of a section's header.
    std::size_t sectionHeader(const std::string& name) const
    {
        const Elf64_Ehdr e = header();
        // e_shstrndx picks the section that holds the section names, and each header's sh_name is
        // an offset into it; a name is read up to its zero with no bounds check.
        const auto names = get<Elf64_Shdr>(e.e_shoff + e.e_shstrndx * sizeof(Elf64_Shdr));
        for (std::size_t i = 0; i < e.e_shnum; ++i) {
            const std::size_t at = e.e_shoff + i * sizeof(Elf64_Shdr);
            const char* text =
                reinterpret_cast<const char*>(m_bytes.data() + names.sh_offset + get<Elf64_Shdr>(at).sh_name);
            if (name == text)
                return at;
        }
        ADD_FAILURE() << "no section " << name;
        return 0;
    }
    Elf64_Shdr section(const std::string& name) const { return get<Elf64_Shdr>(sectionHeader(name)); }

    // The offset of the relocation that writes to an address.
    std::size_t relocationAt(std::uint64_t address) const
    {
        // Looks only in .rela.dyn, in 24-byte entries, for the first relocation whose r_offset is
        // the address; .rela.plt is not searched.
        const Elf64_Shdr rela = section(".rela.dyn");
        for (std::size_t at = rela.sh_offset; at < rela.sh_offset + rela.sh_size; at += sizeof(Elf64_Rela)) {
            if (get<Elf64_Rela>(at).r_offset == address)
                return at;
        }
        ADD_FAILURE() << "no relocation at " << address;
        return 0;
    }

    // The offset of the symbol of that name in the dynamic symbol table.
    std::size_t symbol(const std::string& name) const
    {
        const Elf64_Shdr symbols = section(".dynsym");
        const Elf64_Shdr strings = section(".dynstr");
        // Each .dynsym entry's name is found through st_name in .dynstr; the first match wins.
        for (std::size_t at = symbols.sh_offset; at < symbols.sh_offset + symbols.sh_size;
             at += sizeof(Elf64_Sym)) {
            const char* text = reinterpret_cast<const char*>(m_bytes.data() + strings.sh_offset +
                                                             get<Elf64_Sym>(at).st_name);
            if (name == text)
                return at;
        }
        ADD_FAILURE() << "no symbol " << name;
        return 0;
    }

    // Raw byte access, used for the single-byte identification fields of e_ident.
    std::byte& operator[](std::size_t offset) { return m_bytes[offset]; }

private:
    std::vector<std::byte> m_bytes;
};

// MULDREX_TEST_PLUGIN_DIR and MULDREX_BIN_DIR come from the build; the good plug-in is the base
// every damaged copy starts from.
const fs::path kGoodPlugin = fs::path(MULDREX_TEST_PLUGIN_DIR) / "test_plugin_good.so";

TEST(ElfCheck, TheDeliverablesTheTestPluginsAndTheLoadedLibrariesHoldTogether)
{
    std::vector<fs::path> files;
    for (const char* name :
         {"libmuldrexglob.so", "muldrexsolar.so", "muldrexpv.so", "muldrexerdluft.so", "muldrexrespol.so"}) {
        const fs::path file = fs::path(MULDREX_BIN_DIR) / name;
        // Deliverables that have not been built are left out instead of failing the test.
        if (fs::exists(file))
            files.push_back(file);
    }
    // Every entry of the plug-in folder is checked, so each file placed there must pass.
    for (const auto& entry : fs::directory_iterator(MULDREX_TEST_PLUGIN_DIR))
        files.push_back(entry.path());
    // The system's own libraries of this process (the C and C++ libraries and
    // whatever else the tests link), as another linker's work.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* list) {
            // Only objects reported with an absolute path to a regular file are added; the main
            // program's entry has an empty name.
            if (info->dlpi_name && info->dlpi_name[0] == '/' && fs::is_regular_file(info->dlpi_name))
                static_cast<std::vector<fs::path>*>(list)->push_back(info->dlpi_name);
            // Returning 0 lets dl_iterate_phdr go on to the next object.
            return 0;
        },
        &files);
    // At least six files must have been gathered, so a run that found almost nothing fails instead
    // of passing on little.
    ASSERT_GE(files.size(), 6u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        // The path overload reads the file itself; nullopt means the check found no fault.
        EXPECT_EQ(platform::findElfLibraryFault(file), std::nullopt);
    }
}

TEST(ElfCheck, AFileThatCannotBeReadIsAFault)
{
    // A missing file comes back through the same optional as a fixed message.
    EXPECT_EQ(platform::findElfLibraryFault(fs::path(MULDREX_TEST_PLUGIN_DIR) / "absent.so"),
              std::optional<std::string>("the file cannot be read"));
}

// One kind of damage: a name for the trace, the change made to a copy of the good image, and a
// part of the message the check must give.
struct Damage
{
    const char* name;
    // Gets a copy already holding the good bytes and changes it in place.
    std::function<void(Image&)> apply;
    // Words of the fault that the check names.
    const char* fault;
};

TEST(ElfCheck, ACopyWithOneFieldBrokenIsRefusedWithItsFault)
{
    // The good plug-in must pass the byte-span overload first, so a refusal below comes from the
    // damage alone.
    const Image good(bytesOf(kGoodPlugin));
    ASSERT_GT(good.size(), sizeof(Elf64_Ehdr));
    ASSERT_EQ(platform::findElfLibraryFault(good.bytes()), std::nullopt);

    // Offsets and values are taken from the unchanged image here and captured by value, so every
    // row finds its targets where the good file has them; lastLoad asks for the fourth loaded
    // segment, which the plug-in must have.
    const Elf64_Ehdr e = good.header();
    const std::size_t firstLoad = good.programHeader(PT_LOAD, 0);
    const std::size_t secondLoad = good.programHeader(PT_LOAD, 1);
    const std::size_t lastLoad = good.programHeader(PT_LOAD, 3);
    const std::size_t dynamic = good.programHeader(PT_DYNAMIC);
    const std::uint64_t initArray = good.dynamicValue(DT_INIT_ARRAY);
    const Elf64_Shdr hash = good.section(".hash");
    const Elf64_Shdr gnuHash = good.section(".gnu.hash");
    const Elf64_Shdr needs = good.section(".gnu.version_r");
    const Elf64_Shdr versions = good.section(".gnu.version");
    const Elf64_Shdr text = good.section(".text");
    const Elf64_Shdr data = good.section(".data.rel.ro");
    const std::size_t table = good.symbol("muldrex_ordinals");
    // The relocation that fills the first initialiser slot.
    const std::size_t initRelocation = good.relocationAt(initArray);
    const std::size_t firstRelocation = good.section(".rela.dyn").sh_offset;
    // Past the relative relocations, which come first.
    const std::size_t lastRelocation =
        good.section(".rela.dyn").sh_offset + good.section(".rela.dyn").sh_size - sizeof(Elf64_Rela);

    // Numbers in an expected fault follow from the damage: 0x41 is the good e_phoff of 0x40, just
    // after the 64-byte file header, plus one, and 1193046 is 0x123456 in decimal.
    const Damage rows[] = {
        // The file header.
        {"magic number", [](Image& i) { i[1] = std::byte{'X'}; }, "no ELF file"},
        {"32-bit class", [](Image& i) { i[EI_CLASS] = std::byte{ELFCLASS32}; }, "ELF class 1"},
        {"big-endian byte order", [](Image& i) { i[EI_DATA] = std::byte{ELFDATA2MSB}; }, "byte order 2"},
        {"identification version", [](Image& i) { i[EI_VERSION] = std::byte{7}; },
         "identification version 7"},
        {"operating-system ABI", [](Image& i) { i[EI_OSABI] = std::byte{97}; }, "operating-system ABI 97"},
        {"ABI version", [](Image& i) { i[EI_ABIVERSION] = std::byte{1}; }, "ABI version 1"},
        {"identification padding", [](Image& i) { i[EI_PAD + 2] = std::byte{1}; }, "padding"},
        {"a program's type", [](Image& i) { i.change(0, &Elf64_Ehdr::e_type, Elf64_Half{ET_EXEC}); },
         "not a shared library"},
        {"another machine", [](Image& i) { i.change(0, &Elf64_Ehdr::e_machine, Elf64_Half{EM_386}); },
         "machine 3 is not"},
        {"ELF version", [](Image& i) { i.change(0, &Elf64_Ehdr::e_version, Elf64_Word{2}); },
         "ELF version 2"},
        {"file header size", [](Image& i) { i.change(0, &Elf64_Ehdr::e_ehsize, Elf64_Half{52}); },
         "file header size 52"},
        {"program header size", [](Image& i) { i.change(0, &Elf64_Ehdr::e_phentsize, Elf64_Half{32}); },
         "program header size 32"},
        {"no program headers", [](Image& i) { i.change(0, &Elf64_Ehdr::e_phnum, Elf64_Half{0}); },
         "program header count 0"},
        {"program headers past the end",
         [](Image& i) { i.change(0, &Elf64_Ehdr::e_phoff, Elf64_Off{i.size() - 8}); },
         "program headers lie outside the file"},
        {"too many program headers",
         [](Image& i) { i.change(0, &Elf64_Ehdr::e_phnum, Elf64_Half(i.size() / sizeof(Elf64_Phdr))); },
         "program headers lie outside the file"},
        {"misaligned program headers", [e](Image& i) { i.change(0, &Elf64_Ehdr::e_phoff, e.e_phoff + 1); },
         "program header table at 0x41 is not aligned"},
        // The section headers.
        {"section header size", [](Image& i) { i.change(0, &Elf64_Ehdr::e_shentsize, Elf64_Half{40}); },
         "section header size 40"},
        {"section headers past the end",
         [](Image& i) { i.change(0, &Elf64_Ehdr::e_shoff, Elf64_Off{i.size() - 64}); },
         "section header table lies outside the file"},
        {"section names' index", [e](Image& i) { i.change(0, &Elf64_Ehdr::e_shstrndx, e.e_shnum); },
         "section names' index"},
        {"a section's contents past the end",
         [](Image& i) { i.change(i.sectionHeader(".text"), &Elf64_Shdr::sh_offset, Elf64_Off{i.size()}); },
         "lies outside the file"},
        {"a section's name past the names",
         [](Image& i) { i.change(i.sectionHeader(".text"), &Elf64_Shdr::sh_name, Elf64_Word{1u << 30}); },
         "name lies outside the section names"},
        {"the dynamic symbols' section disagrees with the hash tables",
         [](Image& i) {
             const std::size_t at = i.sectionHeader(".dynsym");
             // Drops one 24-byte symbol from .dynsym's size while the hash tables still count the
             // old number.
             i.change(at, &Elf64_Shdr::sh_size, i.field(at, &Elf64_Shdr::sh_size) - sizeof(Elf64_Sym));
         },
         "the section .dynsym"},
        // The loaded segments.
        {"a loaded segment past the end of the file",
         [lastLoad](Image& i) { i.change(lastLoad, &Elf64_Phdr::p_offset, Elf64_Off{i.size()}); },
         "lies outside the file"},
        {"a loaded segment longer in the file than in memory",
         [firstLoad](Image& i) {
             // One byte more from the file than the segment takes in memory.
             i.change(firstLoad, &Elf64_Phdr::p_filesz, i.field(firstLoad, &Elf64_Phdr::p_memsz) + 1);
         },
         "more bytes from the file than it has in memory"},
        {"an empty loaded segment",
         [secondLoad](Image& i) { i.change(secondLoad, &Elf64_Phdr::p_memsz, Elf64_Xword{0}); }, "is empty"},
        {"alignment not a power of two",
         [firstLoad](Image& i) { i.change(firstLoad, &Elf64_Phdr::p_align, Elf64_Xword{0x3000}); },
         "is not whole pages"},
        {"alignment below a page",
         [firstLoad](Image& i) { i.change(firstLoad, &Elf64_Phdr::p_align, Elf64_Xword{16}); },
         "is not whole pages"},
        {"address and offset out of step",
         [secondLoad](Image& i) {
             // Moving the address by 0x10 but not the offset breaks their agreement modulo the
             // segment's alignment.
             i.change(secondLoad, &Elf64_Phdr::p_vaddr, i.field(secondLoad, &Elf64_Phdr::p_vaddr) + 0x10);
         },
         "disagree in their alignment"},
        {"a loaded segment over the one before",
         [secondLoad](Image& i) {
             // Sets the second segment's address a page below its own file offset, which the
             // expected message says lands on or before the first segment.
             i.change(secondLoad, &Elf64_Phdr::p_vaddr, i.field(secondLoad, &Elf64_Phdr::p_offset) - 0x1000);
         },
         "overlaps or precedes the one before"},
        {"a loaded segment that takes its bytes from elsewhere in the file",
         [secondLoad](Image& i) {
             // The file offset moves a page on while the address stays, so the bytes at the
             // segment's address are no longer the ones that belong there.
             i.change(secondLoad, &Elf64_Phdr::p_offset, i.field(secondLoad, &Elf64_Phdr::p_offset) + 0x1000);
         },
         "does not lie where the loaded segments map it"},
        {"a loaded segment that takes its bytes from before the one before",
         [lastLoad](Image& i) {
             // Two pages back, the last segment's bytes start before those of the segment ahead of
             // it.
             i.change(lastLoad, &Elf64_Phdr::p_offset, i.field(lastLoad, &Elf64_Phdr::p_offset) - 0x2000);
         },
         "takes its bytes from before the one before"},
        {"a huge memory size",
         [lastLoad](Image& i) { i.change(lastLoad, &Elf64_Phdr::p_memsz, Elf64_Xword{1} << 40); },
         "span more than"},
        {"a memory size past the end of memory",
         [lastLoad](Image& i) { i.change(lastLoad, &Elf64_Phdr::p_memsz, ~Elf64_Xword{0} - 0x100); },
         "runs past the end of memory"},
        {"no loaded segment at all",
         [](Image& i) {
             // Counts down from the fourth so the lower indices keep naming the same headers:
             // turning header n into PT_NULL leaves programHeader(PT_LOAD, k) unchanged for every
             // k below n.
             for (int n = 3; n >= 0; --n)
                 i.change(i.programHeader(PT_LOAD, n), &Elf64_Phdr::p_type, Elf64_Word{PT_NULL});
         },
         "no loaded segment"},
        // The other segments.
        {"no dynamic segment",
         [dynamic](Image& i) { i.change(dynamic, &Elf64_Phdr::p_type, Elf64_Word{PT_NULL}); },
         "0 dynamic segments"},
        {"two dynamic segments",
         [](Image& i) {
             // The stack header is reused as a second PT_DYNAMIC.
             i.change(i.programHeader(PT_GNU_STACK), &Elf64_Phdr::p_type, Elf64_Word{PT_DYNAMIC});
         },
         "2 dynamic segments"},
        {"the dynamic segment where its loaded segment does not map it",
         [dynamic](Image& i) {
             // 16 bytes back in the file while the address stays, so the dynamic bytes are no
             // longer the ones its loaded segment maps there.
             i.change(dynamic, &Elf64_Phdr::p_offset, i.field(dynamic, &Elf64_Phdr::p_offset) - 0x10);
         },
         "does not lie where a loaded segment maps it"},
        {"the dynamic segment outside the loaded segments",
         [dynamic](Image& i) { i.change(dynamic, &Elf64_Phdr::p_vaddr, Elf64_Addr{0x7000000}); },
         "does not lie where a loaded segment maps it"},
        {"an interpreter without a name",
         [](Image& i) {
             // The stack header becomes PT_INTERP; the expected message is that the name it points
             // at has no ending zero.
             i.change(i.programHeader(PT_GNU_STACK), &Elf64_Phdr::p_type, Elf64_Word{PT_INTERP});
         },
         "interpreter's name is not ended"},
        {"thread-local storage without alignment",
         [](Image& i) {
             // The plug-in has no thread-local segment: its stack segment becomes one.
             const std::size_t stack = i.programHeader(PT_GNU_STACK);
             i.change(stack, &Elf64_Phdr::p_type, Elf64_Word{PT_TLS});
             // The expected message names header 7, the stack header's index in the good plug-in.
             i.change(stack, &Elf64_Phdr::p_align, Elf64_Xword{0});
         },
         "thread-local segment 7's alignment 0x0"},
        {"read-only-after-relocation past its segment",
         [](Image& i) {
             // 1 MiB of memory reaches beyond the writable loaded segment that held the range.
             i.change(i.programHeader(PT_GNU_RELRO), &Elf64_Phdr::p_memsz, Elf64_Xword{0x100000});
         },
         "not in one writable loaded segment"},
        {"read-only-after-relocation in the code",
         [text](Image& i) { i.change(i.programHeader(PT_GNU_RELRO), &Elf64_Phdr::p_vaddr, text.sh_addr); },
         "not in one writable loaded segment"},
        {"a note longer than its segment",
         [](Image& i) {
             // The note segment's p_offset is where its first note header lies in the file; that
             // note's description size becomes 64 KiB.
             const std::size_t note = i.field(i.programHeader(PT_NOTE), &Elf64_Phdr::p_offset);
             i.change(note, &Elf64_Nhdr::n_descsz, Elf64_Word{0x10000});
         },
         "note runs past the end"},
        {"a note segment outside the loaded segments",
         [](Image& i) { i.change(i.programHeader(PT_NOTE), &Elf64_Phdr::p_vaddr, Elf64_Addr{0x7000000}); },
         "does not lie where a loaded segment maps it"},
        // The dynamic section.
        {"no end marker",
         [dynamic](Image& i) {
             // p_filesz is cut to end just before the DT_NULL entry, so the table that is scanned
             // has no end marker.
             i.change(dynamic, &Elf64_Phdr::p_filesz,
                      Elf64_Xword(i.dynamicEntry(DT_NULL) - i.field(dynamic, &Elf64_Phdr::p_offset)));
         },
         "no end marker"},
        {"no string table", [](Image& i) { i.setDynamicTag(DT_STRTAB, DT_LOOS + 0x100); }, "no string table"},
        {"string table outside the loaded segments",
         [](Image& i) { i.setDynamicValue(DT_STRTAB, 0x7000000); },
         "the string table at 0x7000000 lies outside"},
        {"string table size past the segment", [](Image& i) { i.setDynamicValue(DT_STRSZ, 0x100000); },
         "the string table at"},
        {"string table cut short", [](Image& i) { i.setDynamicValue(DT_STRSZ, 4); }, "not ended"},
        {"a needed library's name past the strings",
         [](Image& i) { i.setDynamicValue(DT_NEEDED, i.dynamicValue(DT_STRSZ)); },
         "DT_NEEDED names a string outside the string table"},
        {"no symbol table", [](Image& i) { i.setDynamicTag(DT_SYMTAB, DT_LOOS + 0x100); }, "no symbol table"},
        {"symbol size", [](Image& i) { i.setDynamicValue(DT_SYMENT, 16); }, "symbol size 16"},
        {"symbol table off its alignment",
         [](Image& i) { i.setDynamicValue(DT_SYMTAB, i.dynamicValue(DT_SYMTAB) + 4); }, "is not aligned"},
        {"symbol table outside the loaded segments",
         [](Image& i) { i.setDynamicValue(DT_SYMTAB, 0x7000000); },
         "the symbol table at 0x7000000 lies outside"},
        {"no hash table",
         [](Image& i) {
             // Both hash entries are hidden, each under its own tag.
             i.setDynamicTag(DT_HASH, DT_LOOS + 0x100);
             i.setDynamicTag(DT_GNU_HASH, DT_LOOS + 0x101);
         },
         "no hash table"},
        {"hash table without buckets", [hash](Image& i) { i.set(hash.sh_offset, std::uint32_t{0}); },
         "hash table has no buckets"},
        {"hash table with more chains than the file",
         [hash](Image& i) { i.set(hash.sh_offset + 4, std::uint32_t{0x10000000}); },
         "the hash table with its chains"},
        {"a hash chain that comes back",
         [hash](Image& i) {
             // Finds the first bucket that starts a chain and points that symbol's chain entry
             // back at itself; the table is nbucket, nchain, the buckets, then the chains, so with
             // 3 buckets and symbol 2 the write lands 8 + 4 × 5 = 28 bytes in, at chain[2].
             const auto buckets = i.get<std::uint32_t>(hash.sh_offset);
             for (std::uint32_t b = 0; b < buckets; ++b) {
                 const auto symbol = i.get<std::uint32_t>(hash.sh_offset + 8 + 4 * b);
                 if (symbol != 0) {
                     i.set(hash.sh_offset + 8 + 4 * (buckets + symbol), symbol);
                     return;
                 }
             }
         },
         "comes back to symbol"},
        {"a hash chain past the symbols",
         [hash](Image& i) { i.set(hash.sh_offset + 8, std::uint32_t{0x7fffffff}); }, "past its end"},
        {"GNU hash table without buckets",
         [gnuHash](Image& i) { i.set(gnuHash.sh_offset, std::uint32_t{0}); },
         "GNU hash table has no buckets"},
        {"GNU hash filter size", [gnuHash](Image& i) { i.set(gnuHash.sh_offset + 8, std::uint32_t{3}); },
         "filter size 3"},
        {"GNU hash filter shift", [gnuHash](Image& i) { i.set(gnuHash.sh_offset + 12, std::uint32_t{64}); },
         "filter shift 64"},
        {"GNU hash bucket below the hashed symbols",
         [gnuHash](Image& i) {
             // The GNU table opens with 16 bytes of bucket count, first hashed symbol, filter size
             // and shift, then the 8-byte filter words; the first bucket, just past them, is set
             // to symbol 1.
             const auto words = i.get<std::uint32_t>(gnuHash.sh_offset + 8);
             i.set(gnuHash.sh_offset + 16 + 8 * words, std::uint32_t{1});
         },
         "names the unhashed symbol 1"},
        {"the last GNU hash chain without its end",
         [gnuHash](Image& i) {
             // Bit 0 of a chain word ends a chain; clearing it in the last word lets the chain run
             // on, so the GNU table no longer counts as many symbols as the other one.
             const std::size_t end = gnuHash.sh_offset + gnuHash.sh_size - 4;
             i.set(end, i.get<std::uint32_t>(end) & ~1u);
         },
         "the two hash tables count"},
        {"the hash tables count different symbols",
         [hash](Image& i) { i.set(hash.sh_offset + 4, i.get<std::uint32_t>(hash.sh_offset + 4) + 1); },
         "the two hash tables count"},
        {"a symbol's name past the strings",
         [table](Image& i) { i.change(table, &Elf64_Sym::st_name, Elf64_Word{0x7fffffff}); },
         "name lies outside the string table"},
        {"the ordinal table's symbol outside the library",
         [table](Image& i) { i.change(table, &Elf64_Sym::st_value, Elf64_Addr{0x7000000}); },
         "lies outside the loaded segments"},
        {"a function's symbol in data",
         [data](Image& i) { i.change(i.symbol("muldrex_test_add"), &Elf64_Sym::st_value, data.sh_addr); },
         "is not in executable code"},
        {"a version need of another revision",
         [needs](Image& i) { i.change(needs.sh_offset, &Elf64_Verneed::vn_version, Elf64_Half{2}); },
         "version need of revision 2"},
        {"a version need's library past the strings",
         [needs](Image& i) { i.change(needs.sh_offset, &Elf64_Verneed::vn_file, Elf64_Word{0x7fffffff}); },
         "library name lies outside the string table"},
        {"a version need's versions past the segment",
         [needs](Image& i) { i.change(needs.sh_offset, &Elf64_Verneed::vn_aux, Elf64_Word{0x7000000}); },
         "a needed version at"},
        {"a version need's count",
         [needs](Image& i) { i.change(needs.sh_offset, &Elf64_Verneed::vn_cnt, Elf64_Half{9}); },
         "counts 9 versions"},
        {"the version needs' count", [](Image& i) { i.setDynamicValue(DT_VERNEEDNUM, 5); }, "counted as 5"},
        {"version needs without the symbols' versions",
         [](Image& i) { i.setDynamicTag(DT_VERSYM, DT_VERSYM - 0x20); }, "the symbols have none"},
        {"a symbol's version that no table defines",
         [versions](Image& i) { i.set(versions.sh_offset + 2, std::uint16_t{0x40}); },
         "version 64, which no table"},
        // The relocations.
        {"relocation entry size", [](Image& i) { i.setDynamicValue(DT_RELAENT, 16); }, "entry size not 24"},
        {"relocation table size",
         [](Image& i) { i.setDynamicValue(DT_RELASZ, i.dynamicValue(DT_RELASZ) + 8); },
         "no whole number of entries"},
        {"relocation table past the segment",
         [](Image& i) { i.setDynamicValue(DT_RELASZ, 0x10000 * sizeof(Elf64_Rela)); }, "the relocations at"},
        {"relocations without addends", [](Image& i) { i.setDynamicTag(DT_RELAENT, DT_RELENT); },
         "relocations without addends"},
        {"procedure linkage relocation kind", [](Image& i) { i.setDynamicValue(DT_PLTREL, DT_REL); },
         "relocation kind 17"},
        {"procedure linkage relocations without size",
         [](Image& i) { i.setDynamicTag(DT_PLTRELSZ, DT_LOOS + 0x100); },
         "without their place, size or kind"},
        {"procedure linkage relocations without their place",
         [](Image& i) { i.setDynamicTag(DT_JMPREL, DT_LOOS + 0x100); }, "without their place, size or kind"},
        {"procedure linkage relocations named as the other relocations",
         [](Image& i) { i.setDynamicTag(DT_JMPREL, DT_RELA); }, "without their place, size or kind"},
        {"an initialiser section without its dynamic entry",
         [](Image& i) { i.setDynamicTag(DT_INIT, DT_LOOS + 0x100); }, "the section .init has no DT_INIT"},
        {"more relative relocations counted than there are",
         [](Image& i) { i.setDynamicValue(DT_RELACOUNT, 0x1000); }, "more relative relocations are counted"},
        {"a relocation into the code",
         [firstRelocation, text](Image& i) {
             // The first relocation now writes into .text.
             i.change(firstRelocation, &Elf64_Rela::r_offset, text.sh_addr);
         },
         "writes into a read-only segment"},
        {"a relocation outside the library",
         [firstRelocation](Image& i) {
             i.change(firstRelocation, &Elf64_Rela::r_offset, Elf64_Addr{0x7000000});
         },
         "writes outside the loaded segments"},
        {"a relocation's symbol past the symbol table",
         [lastRelocation](Image& i) {
             // ELF64_R_INFO puts the symbol index 0x123456 in the upper 32 bits and R_X86_64_64 in
             // the lower.
             i.change(lastRelocation, &Elf64_Rela::r_info, ELF64_R_INFO(0x123456, R_X86_64_64));
         },
         "names symbol 1193046 past the symbol table"},
        {"a relocation counted as relative of another type",
         [firstRelocation](Image& i) {
             // GLOB_DAT is type 6, set on the first entry, which lies within the span DT_RELACOUNT
             // calls relative.
             i.change(firstRelocation, &Elf64_Rela::r_info, ELF64_R_INFO(0, R_X86_64_GLOB_DAT));
         },
         "counted as relative holds one of type 6"},
        {"relative relocations out of order",
         [firstRelocation](Image& i) {
             // The expected message shows .data + 8 lies past the later relative relocations'
             // places, so the places no longer rise.
             i.change(firstRelocation, &Elf64_Rela::r_offset, i.section(".data").sh_addr + 8);
         },
         "not in the order of their places"},
        {"a defined symbol in the file's headers",
         [](Image& i) { i.change(i.symbol("muldrex_test_add"), &Elf64_Sym::st_value, Elf64_Addr{0x10}); },
         "points into the file's headers"},
        {"an unreadable loaded segment",
         [firstLoad](Image& i) { i.change(firstLoad, &Elf64_Phdr::p_flags, Elf64_Word{0}); },
         "cannot be read"},
        {"two relocations of one place",
         [lastRelocation](Image& i) {
             const auto before = i.get<Elf64_Rela>(lastRelocation - sizeof(Elf64_Rela));
             // The last relocation takes the place of the one before it.
             i.change(lastRelocation, &Elf64_Rela::r_offset, before.r_offset);
         },
         "two relocations write at"},
        {"a procedure linkage relocation outside its table",
         [](Image& i) {
             const std::size_t first = i.section(".rela.plt").sh_offset;
             // The first procedure linkage relocation writes into .data instead of a slot of its
             // table.
             i.change(first, &Elf64_Rela::r_offset, i.section(".data").sh_addr);
         },
         "not into a slot of their table"},
        {"procedure linkage relocations without their global offset table",
         [](Image& i) { i.setDynamicTag(DT_PLTGOT, DT_LOOS + 0x100); }, "without their global offset table"},
        {"a copy relocation",
         [lastRelocation](Image& i) {
             // The last relocation becomes a copy relocation with symbol 0.
             i.change(lastRelocation, &Elf64_Rela::r_info, ELF64_R_INFO(0, R_X86_64_COPY));
         },
         "copy relocation"},
        {"a thread-local relocation without thread-local storage",
         [lastRelocation](Image& i) {
             // A TPOFF64 relocation needs a thread-local segment, which the plug-in lacks.
             i.change(lastRelocation, &Elf64_Rela::r_info, ELF64_R_INFO(0, R_X86_64_TPOFF64));
         },
         "no thread-local storage"},
        {"a relative relocation pointing outside the library",
         [firstRelocation](Image& i) {
             // The addend of a relative relocation is the target as an address in the library, so
             // 0x7000000 points past every loaded segment.
             i.change(firstRelocation, &Elf64_Rela::r_addend, Elf64_Sxword{0x7000000});
         },
         "outside the library"},
        {"an indirect function's resolver in data",
         [lastRelocation](Image& i) {
             // The last relocation keeps its addend, which as IRELATIVE is read as the resolver's
             // address.
             i.change(lastRelocation, &Elf64_Rela::r_info, ELF64_R_INFO(0, R_X86_64_IRELATIVE));
         },
         "resolver"},
        // The initialisers.
        {"DT_INIT in data", [data](Image& i) { i.setDynamicValue(DT_INIT, data.sh_addr); }, "DT_INIT at"},
        {"DT_FINI outside the library", [](Image& i) { i.setDynamicValue(DT_FINI, 0x7000000); },
         "DT_FINI at 0x7000000 is not in executable code"},
        {"initialiser array without its size",
         [](Image& i) { i.setDynamicTag(DT_INIT_ARRAYSZ, DT_LOOS + 0x100); }, "comes without its size"},
        {"initialiser array size", [](Image& i) { i.setDynamicValue(DT_INIT_ARRAYSZ, 12); },
         "no whole number of entries"},
        {"initialiser array past its segment", [](Image& i) { i.setDynamicValue(DT_INIT_ARRAYSZ, 0x100000); },
         "DT_INIT_ARRAY at"},
        {"an initialiser that points into data",
         [initRelocation, data](Image& i) {
             // The relocation filling the first initialiser slot now sets it to an address in
             // .data.rel.ro.
             i.change(initRelocation, &Elf64_Rela::r_addend, Elf64_Sxword(data.sh_addr));
         },
         "an initialiser at"},
        {"an initialiser that no relocation sets",
         [initArray](Image& i) {
             // The relocation of the second slot moves 4 bytes on, to initArray + 12, so the slot
             // at initArray + 8 is set by no relocation.
             i.change(i.relocationAt(initArray + 8), &Elf64_Rela::r_offset, initArray + 12);
         },
         "is set by no relocation"},
        {"the initialiser array moved by one entry",
         [initArray](Image& i) { i.setDynamicValue(DT_INIT_ARRAY, initArray + 8); },
         "does not agree with the section .init_array"},
        {"global offset table in the code", [text](Image& i) { i.setDynamicValue(DT_PLTGOT, text.sh_addr); },
         "global offset table"},
    };
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh copy of the good image.
        Image copy = good;
        row.apply(copy);
        // A row that wrote the values already there would leave the copy unchanged and test
        // nothing, so that fails here.
        ASSERT_NE(copy.bytes(), good.bytes());
        const auto fault = platform::findElfLibraryFault(copy.bytes());
        ASSERT_TRUE(fault.has_value());
        // The row's words may lie anywhere in the message, which is printed when they are missing.
        EXPECT_NE(fault->find(row.fault), std::string::npos) << *fault;
    }
}

} // namespace

} // namespace elf_check_test
