// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/elf_check.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);
using Dyn = ElfW(Dyn);
using Sym = ElfW(Sym);
using Rela = ElfW(Rela);
using Relr = ElfW(Relr);
using Addr = ElfW(Addr);
using Nhdr = ElfW(Nhdr);
using Verdef = ElfW(Verdef);
using Verdaux = ElfW(Verdaux);
using Verneed = ElfW(Verneed);
using Vernaux = ElfW(Vernaux);

#if __ELF_NATIVE_CLASS == 64
// The ELF class of this build. header() rejects files of the other class, so the ElfW types always
// match the structures read from the file.
constexpr unsigned char kClass = ELFCLASS64;
#else
constexpr unsigned char kClass = ELFCLASS32;
#endif
// The data encoding of this machine. Structures are copied from the file without byte swapping, so
// header() rejects files in the other byte order.
constexpr unsigned char kByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

// This machine's ELF machine and the relocation types that the checks below
// tell apart. Both machines take relocations with addends only (DT_RELA).
#if defined(__x86_64__)
constexpr unsigned kMachine = EM_X86_64;
constexpr unsigned kRelNone = R_X86_64_NONE;
constexpr unsigned kRelRelative = R_X86_64_RELATIVE;
constexpr unsigned kRelIndirect = R_X86_64_IRELATIVE;
constexpr unsigned kRelCopy = R_X86_64_COPY;
constexpr unsigned kRelTlsDescriptor = R_X86_64_TLSDESC;
// Relocation types that refer to thread-local storage. relocationTable rejects them in a library
// without a PT_TLS segment when they name symbol 0 or a symbol the library defines.
constexpr unsigned kRelTls[] = {R_X86_64_DTPMOD64, R_X86_64_DTPOFF64, R_X86_64_TPOFF64, R_X86_64_TLSDESC};
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
constexpr unsigned kRelNone = R_AARCH64_NONE;
constexpr unsigned kRelRelative = R_AARCH64_RELATIVE;
constexpr unsigned kRelIndirect = R_AARCH64_IRELATIVE;
constexpr unsigned kRelCopy = R_AARCH64_COPY;
constexpr unsigned kRelTlsDescriptor = R_AARCH64_TLSDESC;
constexpr unsigned kRelTls[] = {R_AARCH64_TLS_DTPMOD, R_AARCH64_TLS_DTPREL, R_AARCH64_TLS_TPREL,
                                R_AARCH64_TLSDESC};
#else
#error "name this machine's ELF machine and relocation types"
#endif

// Far above any plug-in: a larger memory image is a damaged size.
constexpr std::uint64_t kLargestImage = std::uint64_t{1} << 30;

// The first fault found; ends the check.
struct Damage
{
    // The message that findElfLibraryFault returns.
    std::string what;
};

// Every check ends here on its first fault. The exception leaves Checker::run and is turned into
// findElfLibraryFault's result.
[[noreturn]] void damaged(std::string what)
{
    throw Damage{std::move(what)};
}

// Lower-case hexadecimal with a 0x prefix, built from the rightmost digit. For example, 255 gives
// 0xff, and the do-while makes 0 give 0x0 rather than a bare prefix.
std::string hex(std::uint64_t value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

// Whether [begin, begin + size) lies inside [low, high), without overflow.
bool inside(std::uint64_t begin, std::uint64_t size, std::uint64_t low, std::uint64_t high)
{
    // Comparing size with high - begin, once begin <= high holds, keeps begin + size from
    // wrapping. For example, begin 10 and size 5 in [0, 12) give 5 <= 2, which is false. Begin
    // 2^64-1 with size 2 is rejected, where the plain sum would wrap to 1 and pass.
    return begin >= low && begin <= high && size <= high - begin;
}

// Names the dynamic tags that the messages mention. Any other tag is shown as its hexadecimal
// value.
std::string tagName(std::int64_t tag)
{
    switch (tag) {
    case DT_NEEDED:
        return "DT_NEEDED";
    case DT_SONAME:
        return "DT_SONAME";
    case DT_RPATH:
        return "DT_RPATH";
    case DT_RUNPATH:
        return "DT_RUNPATH";
    case DT_AUXILIARY:
        return "DT_AUXILIARY";
    case DT_FILTER:
        return "DT_FILTER";
    case DT_STRTAB:
        return "DT_STRTAB";
    case DT_SYMTAB:
        return "DT_SYMTAB";
    case DT_HASH:
        return "DT_HASH";
    case DT_GNU_HASH:
        return "DT_GNU_HASH";
    case DT_RELA:
        return "DT_RELA";
    case DT_JMPREL:
        return "DT_JMPREL";
    case DT_INIT:
        return "DT_INIT";
    case DT_FINI:
        return "DT_FINI";
    case DT_INIT_ARRAY:
        return "DT_INIT_ARRAY";
    case DT_FINI_ARRAY:
        return "DT_FINI_ARRAY";
    case DT_PREINIT_ARRAY:
        return "DT_PREINIT_ARRAY";
    case DT_VERSYM:
        return "DT_VERSYM";
    case DT_VERDEF:
        return "DT_VERDEF";
    case DT_VERNEED:
        return "DT_VERNEED";
    default:
        return "dynamic tag " + hex(static_cast<std::uint64_t>(tag));
    }
}

// Takes the type from r_info as this build's class packs it: the low 32 bits on 64-bit, the low 8
// bits on 32-bit.
unsigned relocationType(std::uint64_t info)
{
    return kClass == ELFCLASS64 ? ELF64_R_TYPE(info) : ELF32_R_TYPE(info);
}

// Takes the symbol index from r_info: the bits above the low 32 on 64-bit, the bits above the low
// 8 on 32-bit.
std::uint64_t relocationSymbol(std::uint64_t info)
{
    return kClass == ELFCLASS64 ? ELF64_R_SYM(info) : ELF32_R_SYM(info);
}

bool isTlsRelocation(unsigned type)
{
    return std::find(std::begin(kRelTls), std::end(kRelTls), type) != std::end(kRelTls);
}

// Checks a shared library's bytes stage by stage. Each stage fills members that later stages rely
// on, and the first fault throws Damage and stops the check.
class Checker
{
public:
    // Keeps only a view of the bytes, so they must outlive the checker.
    explicit Checker(std::span<const std::byte> file) : m_file(file) {}

    // The order matters. header sets m_header for the table readers. programHeaders collects
    // m_loads and m_dynamicHeader, which every address lookup and dynamicSection need. stringTable
    // bounds the names that dynamicSection gathered. symbols needs the count from the hash tables,
    // and versions needs both that count and the string size. relocations needs the symbols and
    // m_hasTls, and initialisers needs the slots that relocations recorded.
    void run()
    {
        header();
        sectionHeaders();
        programHeaders();
        dynamicSection();
        stringTable();
        symbolCount();
        symbols();
        versions();
        relocations();
        initialisers();
        sectionsAgree();
    }

private:
    // What the relocation checks need of a dynamic symbol: its value, and whether the library
    // defines it at an address in its own image.
    struct Symbol
    {
        Addr value = 0;
        bool definedHere = false;
    };

    // Copies sizeof(T) bytes from a file offset after a bounds check. Using memcpy instead of a
    // pointer cast works at any offset, aligned or not.
    template <typename T> T read(std::uint64_t offset, const std::string& what) const
    {
        if (!inside(offset, sizeof(T), 0, m_file.size()))
            damaged(what + " lies outside the file");
        T value;
        std::memcpy(&value, m_file.data() + offset, sizeof value);
        return value;
    }

    // Callers check has() before calling value(). std::map::at throws std::out_of_range for an
    // absent tag, and that exception is no Damage.
    bool has(std::int64_t tag) const { return m_dynamic.count(tag) != 0; }
    std::uint64_t value(std::int64_t tag) const { return m_dynamic.at(tag); }

    // The loaded segment that holds [address, address + size): in memory, or
    // only where the segment's memory comes from the file.
    const Phdr* loadHolding(Addr address, std::uint64_t size, bool fromFile) const
    {
        // programHeaders keeps m_loads sorted and non-overlapping, so at most one segment can
        // match. The first match is returned.
        for (const Phdr& segment : m_loads) {
            if (inside(address, size, segment.p_vaddr,
                       segment.p_vaddr + (fromFile ? segment.p_filesz : segment.p_memsz)))
                return &segment;
        }
        return nullptr;
    }

    // Where the loader's memory at [address, address + size) comes from in the file.
    std::uint64_t fileOffset(Addr address, std::uint64_t size, const std::string& what) const
    {
        // Translates an address to a file offset through the segment whose file-backed part holds
        // the whole range. For example, address 0x3e10 in a segment with p_vaddr 0x3000 and
        // p_offset 0x2000 gives offset 0x2e10. A range that reaches into the zero-filled part past
        // p_filesz has no file bytes and fails.
        const Phdr* segment = loadHolding(address, size, true);
        if (!segment)
            damaged(what + " at " + hex(address) + " lies outside the loaded parts of the file");
        return segment->p_offset + (address - segment->p_vaddr);
    }

    template <typename T> T readAt(Addr address, const std::string& what) const
    {
        // Checks both the address mapping and the file bounds, so a table read through an address
        // cannot run past the file.
        return read<T>(fileOffset(address, sizeof(T), what), what);
    }

    void aligned(std::uint64_t address, std::uint64_t alignment, const std::string& what) const
    {
        // Callers pass only type sizes or alignments, or the fixed values 2 and 4, so the divisor
        // is never zero.
        if (address % alignment != 0)
            damaged(what + " at " + hex(address) + " is not aligned");
    }

    void executable(Addr address, const std::string& what) const
    {
        // Only the file-backed part of a segment flagged PF_X counts as code. The one-byte range
        // tests just the start address.
        const Phdr* segment = loadHolding(address, 1, true);
        if (!segment || !(segment->p_flags & PF_X))
            damaged(what + " at " + hex(address) + " is not in executable code");
    }

    bool inImage(Addr address) const
    {
        // Covers everything from the first loaded segment's start to the last one's end, gaps
        // between segments included, and the end address itself. m_loads is never empty after
        // programHeaders.
        return address >= m_loads.front().p_vaddr &&
               address <= m_loads.back().p_vaddr + m_loads.back().p_memsz;
    }

    // A segment other than a loaded one that the loader reads from memory: it
    // must lie where a loaded segment maps its own place in the file.
    void mappedAsInFile(const Phdr& header, std::uint64_t size, const std::string& what) const
    {
        // The loader reaches such a segment through its address, and readers of the file through
        // its offset. This requires both to reach the same bytes.
        const Phdr* segment = loadHolding(header.p_vaddr, size, true);
        if (!segment || segment->p_offset + (header.p_vaddr - segment->p_vaddr) != header.p_offset)
            damaged(what + " does not lie where a loaded segment maps it from the file");
    }

    void header()
    {
        // Checks the identification bytes before any field whose meaning depends on them, so the
        // sizes and offsets read later use this machine's layouts.
        if (m_file.size() < sizeof(Ehdr))
            damaged("the file is shorter than an ELF file header");
        std::memcpy(&m_header, m_file.data(), sizeof m_header);
        const unsigned char* ident = m_header.e_ident;
        if (std::memcmp(ident, ELFMAG, SELFMAG) != 0)
            damaged("the file is no ELF file");
        if (ident[EI_CLASS] != kClass)
            damaged("ELF class " + std::to_string(ident[EI_CLASS]) + " is not this machine's");
        if (ident[EI_DATA] != kByteOrder)
            damaged("byte order " + std::to_string(ident[EI_DATA]) + " is not this machine's");
        if (ident[EI_VERSION] != EV_CURRENT)
            damaged("ELF identification version " + std::to_string(ident[EI_VERSION]));
        if (ident[EI_OSABI] != ELFOSABI_SYSV && ident[EI_OSABI] != ELFOSABI_GNU)
            damaged("operating-system ABI " + std::to_string(ident[EI_OSABI]));
        // Files marked ELFOSABI_GNU may carry an ABI version, but System V files must have version
        // 0.
        if (ident[EI_OSABI] == ELFOSABI_SYSV && ident[EI_ABIVERSION] != 0)
            damaged("ABI version " + std::to_string(ident[EI_ABIVERSION]));
        for (int i = EI_PAD; i < EI_NIDENT; ++i) {
            if (ident[i] != 0)
                damaged("the identification's padding is not zero");
        }
        if (m_header.e_type != ET_DYN)
            damaged("file type " + std::to_string(m_header.e_type) + " is not a shared library");
        if (m_header.e_machine != kMachine)
            damaged("machine " + std::to_string(m_header.e_machine) + " is not this machine");
        if (m_header.e_version != EV_CURRENT)
            damaged("ELF version " + std::to_string(m_header.e_version));
        if (m_header.e_ehsize != sizeof(Ehdr))
            damaged("file header size " + std::to_string(m_header.e_ehsize));
        if (m_header.e_phentsize != sizeof(Phdr))
            damaged("program header size " + std::to_string(m_header.e_phentsize));
        // PN_XNUM means the real count lies elsewhere, and this check does not follow it. Such
        // files are rejected together with files that have no program headers.
        if (m_header.e_phnum == 0 || m_header.e_phnum == PN_XNUM)
            damaged("program header count " + std::to_string(m_header.e_phnum));
        // The multiplication is done in 64 bits, so even 0xffff headers cannot overflow before
        // inside() compares the size.
        if (!inside(m_header.e_phoff, std::uint64_t{m_header.e_phnum} * sizeof(Phdr), 0, m_file.size()))
            damaged("the program headers lie outside the file");
        // Program headers are read as whole words, so their table must start on a word boundary.
        aligned(m_header.e_phoff, alignof(Addr), "the program header table");
    }

    // The section headers, which the readers of the version block and of the
    // symbols take; the loader itself never reads them.
    void sectionHeaders()
    {
        // An offset of 0 means there is no section table. Sections are optional, and sectionsAgree
        // then finds nothing to compare.
        if (m_header.e_shoff == 0) {
            if (m_header.e_shnum != 0)
                damaged("sections are counted but have no table");
            return;
        }
        if (m_header.e_shentsize != sizeof(Shdr))
            damaged("section header size " + std::to_string(m_header.e_shentsize));
        const Shdr first = read<Shdr>(m_header.e_shoff, "the section header table");
        // When e_shnum is 0 and a table exists, the count is kept in the first header's sh_size,
        // which is ELF's escape for very many sections.
        const std::uint64_t count = m_header.e_shnum != 0 ? m_header.e_shnum : first.sh_size;
        // Capping the count at the file size divided by the header size keeps count * sizeof(Shdr)
        // from overflowing before inside() checks it.
        if (count == 0 || count > m_file.size() / sizeof(Shdr) ||
            !inside(m_header.e_shoff, count * sizeof(Shdr), 0, m_file.size()))
            damaged("the section header table lies outside the file");
        // SHN_XINDEX moves the index of the section-name table into the first header's sh_link.
        const std::uint64_t namesIndex =
            m_header.e_shstrndx == SHN_XINDEX ? first.sh_link : m_header.e_shstrndx;
        if (namesIndex >= count)
            damaged("the section names' index " + std::to_string(namesIndex) + " is past the table");
        std::vector<Shdr> headers;
        for (std::uint64_t i = 0; i < count; ++i) {
            const Shdr section = read<Shdr>(m_header.e_shoff + i * sizeof(Shdr), "a section header");
            // SHT_NULL and SHT_NOBITS sections own no file bytes, so the file does not bound their
            // offset and size.
            if (section.sh_type != SHT_NULL && section.sh_type != SHT_NOBITS &&
                !inside(section.sh_offset, section.sh_size, 0, m_file.size()))
                damaged("section " + std::to_string(i) + " lies outside the file");
            headers.push_back(section);
        }
        // Without a name table, sections cannot be found by name. m_sections then stays empty, and
        // sectionsAgree compares nothing.
        if (namesIndex == SHN_UNDEF)
            return;
        const Shdr& names = headers[namesIndex];
        // With a final zero byte, every sh_name below sh_size starts a string that ends inside the
        // table, so the char pointer below reads a terminated string.
        if (names.sh_type != SHT_STRTAB || names.sh_size == 0 ||
            m_file[names.sh_offset + names.sh_size - 1] != std::byte{0})
            damaged("the section names are no string table");
        // Skips section 0, the reserved null entry. Only SHF_ALLOC sections, the ones in the
        // loaded image, are kept, and the multimap keeps duplicate names.
        for (std::uint64_t i = 1; i < count; ++i) {
            if (headers[i].sh_name >= names.sh_size)
                damaged("section " + std::to_string(i) + "'s name lies outside the section names");
            const char* name =
                reinterpret_cast<const char*>(m_file.data() + names.sh_offset + headers[i].sh_name);
            if (headers[i].sh_flags & SHF_ALLOC)
                m_sections.emplace(name, headers[i]);
        }
    }

    void programHeaders()
    {
        // Loaded segments are compared against the running system's page size.
        const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        int dynamicCount = 0;
        int tlsCount = 0;
        int relroCount = 0;
        // The first pass checks each header alone and collects the loaded segments. The second
        // pass below needs the complete m_loads.
        for (unsigned i = 0; i < m_header.e_phnum; ++i) {
            const Phdr ph = read<Phdr>(m_header.e_phoff + i * sizeof(Phdr), "a program header");
            m_programHeaders.push_back(ph);
            const std::string what = "segment " + std::to_string(i);
            // PT_NULL entries are unused, so they skip every bounds check.
            if (ph.p_type == PT_NULL)
                continue;
            if (!inside(ph.p_offset, ph.p_filesz, 0, m_file.size()))
                damaged(what + " lies outside the file");
            // Unsigned arithmetic: an end below the start means p_vaddr + p_memsz wrapped.
            if (ph.p_vaddr + ph.p_memsz < ph.p_vaddr)
                damaged(what + " runs past the end of memory");
            switch (ph.p_type) {
            case PT_LOAD:
                if (ph.p_memsz == 0)
                    damaged("loaded " + what + " is empty");
                if (ph.p_filesz > ph.p_memsz)
                    damaged("loaded " + what + " takes more bytes from the file than it has in memory");
                // The loader reads its tables from the mapped segments.
                if (!(ph.p_flags & PF_R))
                    damaged("loaded " + what + " cannot be read");
                // With 4096-byte pages, an alignment of 0x1000 or 0x200000 passes. An alignment of
                // 0x800 fails for being under a page, and 0x3000 fails for not being a power of
                // two.
                if (ph.p_align == 0 || !std::has_single_bit(ph.p_align) || ph.p_align % page != 0)
                    damaged("loaded " + what + "'s alignment " + hex(ph.p_align) + " is not whole pages");
                // The address and offset must be congruent modulo the alignment. For example,
                // vaddr 0x3e10 with offset 0x2e10 differ by 0x1000, a multiple of 0x1000, so they
                // pass.
                if ((ph.p_vaddr - ph.p_offset) % ph.p_align != 0)
                    damaged("loaded " + what + "'s address and file offset disagree in their alignment");
                // Rising addresses without overlap, and rising offsets, keep m_loads sorted.
                // loadHolding's single match, inImage and the image-size check all rely on that
                // order.
                if (!m_loads.empty() && ph.p_vaddr < m_loads.back().p_vaddr + m_loads.back().p_memsz)
                    damaged("loaded " + what + " overlaps or precedes the one before");
                if (!m_loads.empty() && ph.p_offset < m_loads.back().p_offset)
                    damaged("loaded " + what + " takes its bytes from before the one before");
                m_loads.push_back(ph);
                break;
            case PT_DYNAMIC:
                ++dynamicCount;
                m_dynamicHeader = ph;
                break;
            case PT_TLS:
                ++tlsCount;
                if (ph.p_filesz > ph.p_memsz)
                    damaged("the thread-local " + what + " takes more from the file than it has in memory");
                if (ph.p_align == 0 || !std::has_single_bit(ph.p_align))
                    damaged("the thread-local " + what + "'s alignment " + hex(ph.p_align));
                m_hasTls = true;
                break;
            case PT_GNU_RELRO:
                ++relroCount;
                break;
            case PT_INTERP:
                // The interpreter's path must end with a zero byte inside the segment.
                if (ph.p_filesz == 0 || m_file[ph.p_offset + ph.p_filesz - 1] != std::byte{0})
                    damaged("the interpreter's name is not ended");
                break;
            default:
                break;
            }
        }
        // A library needs at least one loaded segment and exactly one dynamic segment. At most one
        // TLS segment and one RELRO segment are allowed.
        if (m_loads.empty())
            damaged("no loaded segment");
        // The span from the first segment's start to the last one's end is capped at 2^30 bytes (1
        // GiB).
        if (m_loads.back().p_vaddr + m_loads.back().p_memsz - m_loads.front().p_vaddr > kLargestImage)
            damaged("the loaded segments span more than " + hex(kLargestImage) + " bytes");
        if (dynamicCount != 1)
            damaged(std::to_string(dynamicCount) + " dynamic segments");
        if (tlsCount > 1)
            damaged(std::to_string(tlsCount) + " thread-local segments");
        if (relroCount > 1)
            damaged(std::to_string(relroCount) + " segments read-only after relocation");

        // The second pass runs once every loaded segment is known. Segments the loader reads from
        // memory must be mapped from their own file bytes.
        for (std::size_t i = 0; i < m_programHeaders.size(); ++i) {
            const Phdr& ph = m_programHeaders[i];
            const std::string what = "segment " + std::to_string(i);
            switch (ph.p_type) {
            case PT_DYNAMIC:
                mappedAsInFile(ph, ph.p_memsz, "the dynamic " + what);
                aligned(ph.p_vaddr, alignof(Dyn), "the dynamic " + what);
                break;
            case PT_TLS:
                // Only the file-backed initial image of the TLS segment has to be mapped. The rest
                // of each thread's block starts as zeros.
                mappedAsInFile(ph, ph.p_filesz, "the thread-local " + what + "'s initial image");
                break;
            case PT_GNU_RELRO: {
                // The RELRO range is checked against memory sizes, zero-filled tail included. It
                // must fit inside a single writable loaded segment.
                const Phdr* segment = loadHolding(ph.p_vaddr, ph.p_memsz, false);
                if (!segment || !(segment->p_flags & PF_W))
                    damaged("the read-only-after-relocation " + what +
                            " is not in one writable loaded segment");
                break;
            }
            case PT_NOTE:
            case PT_GNU_PROPERTY:
                mappedAsInFile(ph, ph.p_memsz, "the note " + what);
                notes(ph, what);
                break;
            case PT_GNU_EH_FRAME:
                mappedAsInFile(ph, ph.p_memsz, "the unwind table " + what);
                break;
            case PT_PHDR:
                // PT_PHDR must describe the program header table itself: it starts at e_phoff and
                // covers all e_phnum entries.
                if (ph.p_offset != m_header.e_phoff || ph.p_memsz < m_header.e_phnum * sizeof(Phdr))
                    damaged("the program header " + what + " does not describe the program headers");
                mappedAsInFile(ph, ph.p_memsz, "the program header " + what);
                break;
            default:
                break;
            }
        }
    }

    void notes(const Phdr& ph, const std::string& what) const
    {
        // Notes are padded to 4 or 8 bytes. A p_align of 0 to 4 means 4, and any value other than
        // 4 or 8 is rejected.
        const std::uint64_t alignment = ph.p_align <= 4 ? 4 : ph.p_align;
        if (alignment != 4 && alignment != 8)
            damaged("the note " + what + "'s alignment " + hex(ph.p_align));
        // Rounds n up to the alignment. For example, with alignment 4, 13 becomes 16.
        auto up = [alignment](std::uint64_t n) { return (n + alignment - 1) / alignment * alignment; };
        std::uint64_t at = ph.p_offset;
        const std::uint64_t end = ph.p_offset + ph.p_filesz;
        // Walks the notes back to back inside the segment's file bytes. A remainder shorter than a
        // note header is not read.
        while (end - at >= sizeof(Nhdr)) {
            const Nhdr note = read<Nhdr>(at, "a note");
            // The header plus name, and then the descriptor, are each padded. With a 12-byte
            // header, a 4-byte name and a 16-byte descriptor at alignment 4, the size is up(16) =
            // 16, then up(16 + 16) = 32 bytes.
            const std::uint64_t size = up(up(sizeof(Nhdr) + std::uint64_t{note.n_namesz}) + note.n_descsz);
            if (size > end - at)
                damaged("a note runs past the end of the note " + what);
            at += size;
        }
    }

    void dynamicSection()
    {
        // Only whole entries in the file-backed part are read. The loop stops at the first
        // DT_NULL, and the entries after it are not looked at.
        const std::uint64_t count = m_dynamicHeader.p_filesz / sizeof(Dyn);
        bool ended = false;
        for (std::uint64_t i = 0; i < count && !ended; ++i) {
            const Dyn entry =
                read<Dyn>(m_dynamicHeader.p_offset + i * sizeof(Dyn), "an entry of the dynamic section");
            const std::int64_t tag = entry.d_tag;
            switch (tag) {
            case DT_NULL:
                ended = true;
                break;
            case DT_NEEDED:
            case DT_SONAME:
            case DT_RPATH:
            case DT_RUNPATH:
            case DT_AUXILIARY:
            case DT_FILTER:
                // Tags whose value is an offset into the dynamic string table are also kept in
                // file order, duplicates included, so stringTable can bound each of them.
                m_names.emplace_back(tag, entry.d_un.d_val);
                [[fallthrough]];
            default:
                // As the loader does, the last entry of a tag counts.
                m_dynamic[tag] = entry.d_un.d_val;
                break;
            }
        }
        // Without DT_NULL inside the segment's file bytes, the table has no end within the file.
        if (!ended)
            damaged("the dynamic section has no end marker");
    }

    void stringTable()
    {
        if (!has(DT_STRTAB) || !has(DT_STRSZ))
            damaged("the dynamic section names no string table");
        // This size bounds every string offset checked later: the dynamic names, the symbol names
        // and the version names.
        m_stringsSize = value(DT_STRSZ);
        if (m_stringsSize == 0)
            damaged("the string table is empty");
        // The whole table must lie in file-backed loaded memory, so every offset below the size
        // reaches a byte of the file.
        const std::uint64_t at = fileOffset(value(DT_STRTAB), m_stringsSize, "the string table");
        // With the last byte zero, every offset inside the table starts a string that ends within
        // it.
        if (m_file[at + m_stringsSize - 1] != std::byte{0})
            damaged("the string table's last string is not ended");
        for (const auto& [tag, offset] : m_names) {
            if (offset >= m_stringsSize)
                damaged(tagName(tag) + " names a string outside the string table");
        }
    }

    // Reads the System V hash table: nbucket and nchain, then nbucket bucket heads and nchain
    // chain links, all 32-bit words. nchain equals the number of dynamic symbols, and that is
    // returned.
    std::uint64_t hashTableCount(Addr address) const
    {
        aligned(address, 4, "the hash table");
        const std::uint32_t buckets = readAt<std::uint32_t>(address, "the hash table");
        const std::uint32_t chains = readAt<std::uint32_t>(address + 4, "the hash table");
        // A table without buckets could find no symbol, and the loop below would check no chain.
        if (buckets == 0)
            damaged("the hash table has no buckets");
        // For example, 3 buckets and 10 chains need (2 + 3 + 10) * 4 = 60 bytes of file-backed
        // memory.
        const std::uint64_t at =
            fileOffset(address, (2 + std::uint64_t{buckets} + chains) * 4, "the hash table with its chains");
        auto entry = [&](std::uint64_t index) {
            return read<std::uint32_t>(at + index * 4, "the hash table");
        };
        // Each symbol is on at most one chain, once: a chain that comes back
        // would keep the loader's lookup going for ever.
        std::vector<bool> seen(chains);
        for (std::uint64_t b = 0; b < buckets; ++b) {
            // Follows each bucket's chain through the link array until STN_UNDEF (0). That is why
            // symbol 0 ends chains rather than sitting on one.
            for (std::uint32_t symbol = entry(2 + b); symbol != STN_UNDEF;
                 symbol = entry(2 + buckets + symbol)) {
                // A link past nchain would index outside both the link array and the symbol table.
                if (symbol >= chains)
                    damaged("the hash table names symbol " + std::to_string(symbol) + " past its end");
                if (seen[symbol])
                    damaged("a chain of the hash table comes back to symbol " + std::to_string(symbol));
                seen[symbol] = true;
            }
        }
        return chains;
    }

    // Reads the GNU hash table. It starts with four 32-bit words (bucket count, first hashed
    // symbol, filter words, filter shift), followed by the filter of machine words, the 32-bit
    // buckets, and one 32-bit hash per symbol from firstHashed on. The symbol count is not stored,
    // so it is derived from the chains.
    std::uint64_t gnuHashTableCount(Addr address) const
    {
        aligned(address, alignof(Addr), "the GNU hash table");
        const std::uint32_t buckets = readAt<std::uint32_t>(address, "the GNU hash table");
        const std::uint32_t firstHashed = readAt<std::uint32_t>(address + 4, "the GNU hash table");
        const std::uint32_t filterWords = readAt<std::uint32_t>(address + 8, "the GNU hash table");
        const std::uint32_t filterShift = readAt<std::uint32_t>(address + 12, "the GNU hash table");
        if (buckets == 0)
            damaged("the GNU hash table has no buckets");
        // The filter size must be a nonzero power of two, and the shift must be smaller than the
        // bits in one filter word.
        if (filterWords == 0 || !std::has_single_bit(filterWords))
            damaged("the GNU hash table's filter size " + std::to_string(filterWords));
        if (filterShift >= 8 * sizeof(Addr))
            damaged("the GNU hash table's filter shift " + std::to_string(filterShift));
        // For example, on 64-bit with 2 filter words and 3 buckets, the buckets start at 16 + 2 *
        // 8 = 32 bytes and the chains at 32 + 3 * 4 = 44 bytes into the table.
        const std::uint64_t bucketsAt = 16 + std::uint64_t{filterWords} * sizeof(Addr);
        const std::uint64_t chainsAt = bucketsAt + std::uint64_t{buckets} * 4;
        const std::uint64_t at = fileOffset(address, chainsAt, "the GNU hash table");
        std::uint64_t highest = 0;
        for (std::uint64_t b = 0; b < buckets; ++b) {
            const std::uint32_t symbol = read<std::uint32_t>(at + bucketsAt + b * 4, "the GNU hash table");
            // A bucket of 0 is empty. Any other head must be a hashed symbol, at or after
            // firstHashed.
            if (symbol != 0 && symbol < firstHashed)
                damaged("a bucket of the GNU hash table names the unhashed symbol " + std::to_string(symbol));
            highest = std::max<std::uint64_t>(highest, symbol);
        }
        // When every bucket is empty, no symbol is hashed, and the table covers only the
        // firstHashed unhashed ones.
        if (highest == 0)
            return firstHashed;
        // The chains lie one after another in symbol order: the last one, from
        // the highest bucket on, ends at the last symbol.
        for (std::uint64_t symbol = highest;; ++symbol) {
            // The lowest bit of a chain entry marks the last symbol of a chain. For example, if
            // the highest head is symbol 40 and entry 41 has the bit set, the count is 42. Without
            // such an entry, reading continues until readAt leaves the file-backed segment and
            // throws.
            const auto hash = readAt<std::uint32_t>(address + chainsAt + (symbol - firstHashed) * 4,
                                                    "a chain of the GNU hash table");
            if (hash & 1)
                return symbol + 1;
        }
    }

    void symbolCount()
    {
        // The dynamic section does not record how many symbols there are, so the hash tables
        // supply the count. When both tables exist their counts must agree, and the System V count
        // is kept.
        if (!has(DT_SYMTAB))
            damaged("the dynamic section names no symbol table");
        if (has(DT_SYMENT) && value(DT_SYMENT) != sizeof(Sym))
            damaged("symbol size " + std::to_string(value(DT_SYMENT)));
        if (!has(DT_HASH) && !has(DT_GNU_HASH))
            damaged("the dynamic section names no hash table");
        std::uint64_t count = 0;
        if (has(DT_GNU_HASH))
            count = gnuHashTableCount(value(DT_GNU_HASH));
        if (has(DT_HASH)) {
            const std::uint64_t chains = hashTableCount(value(DT_HASH));
            if (has(DT_GNU_HASH) && chains != count)
                damaged("the two hash tables count " + std::to_string(chains) + " and " +
                        std::to_string(count) + " symbols");
            count = chains;
        }
        // A count of 0 would leave not even the reserved symbol 0.
        if (count == 0)
            damaged("the symbol table is empty");
        m_symbolCount = count;
    }

    void symbols()
    {
        const Addr table = value(DT_SYMTAB);
        aligned(table, alignof(Sym), "the symbol table");
        // The whole table, count times entry size, must be aligned and file-backed before single
        // entries are read.
        const std::uint64_t at = fileOffset(table, m_symbolCount * sizeof(Sym), "the symbol table");
        for (std::uint64_t i = 0; i < m_symbolCount; ++i) {
            const Sym symbol = read<Sym>(at + i * sizeof(Sym), "a symbol");
            const std::string what = "symbol " + std::to_string(i);
            if (symbol.st_name >= m_stringsSize)
                damaged(what + "'s name lies outside the string table");
            const unsigned type = ELF64_ST_TYPE(symbol.st_info);
            // Symbol 0 is the reserved null entry. Undefined, absolute and thread-local symbols
            // carry values that are not addresses in this image, so only the rest are checked and
            // marked definedHere.
            const bool defined =
                i != 0 && symbol.st_shndx != SHN_UNDEF && symbol.st_shndx != SHN_ABS && type != STT_TLS;
            m_symbols.push_back({symbol.st_value, defined});
            if (!defined)
                continue;
            if (symbol.st_value < m_header.e_phoff + std::uint64_t{m_header.e_phnum} * sizeof(Phdr))
                damaged(what + " points into the file's headers");
            // Functions and indirect functions must start in executable file-backed code. Objects
            // must fit, with their size, inside one loaded segment's memory. Any other type only
            // needs an address within the image.
            if (type == STT_FUNC || type == STT_GNU_IFUNC)
                executable(symbol.st_value, what);
            else if (type == STT_OBJECT && !loadHolding(symbol.st_value, symbol.st_size, false))
                damaged(what + " lies outside the loaded segments");
            else if (!inImage(symbol.st_value))
                damaged(what + " lies outside the library");
        }
    }

    void versions()
    {
        // Version indexes 0 and 1 are "local" and "global"; the tables define the others.
        std::uint64_t highest = 1;
        if (has(DT_VERDEF)) {
            Addr at = value(DT_VERDEF);
            std::uint64_t count = 0;
            for (;;) {
                aligned(at, alignof(Verdef), "a version definition");
                const Verdef definition = readAt<Verdef>(at, "a version definition");
                if (definition.vd_version != VER_DEF_CURRENT)
                    damaged("a version definition of revision " + std::to_string(definition.vd_version));
                // Bit 15 of a version index is the hidden flag, not part of the index, so it is
                // masked off before the highest index is taken.
                highest = std::max<std::uint64_t>(highest, definition.vd_ndx & 0x7fff);
                // vd_aux is a byte offset from the definition to its first name entry, and only
                // that first entry is checked.
                const Verdaux name = readAt<Verdaux>(at + definition.vd_aux, "a version definition's name");
                if (name.vda_name >= m_stringsSize)
                    damaged("a version definition's name lies outside the string table");
                ++count;
                // vd_next is a byte offset to the next definition, and 0 ends the list. Each step
                // is aligned and read again through the loaded segments.
                if (definition.vd_next == 0)
                    break;
                at += definition.vd_next;
            }
            // DT_VERDEFNUM is optional. When present, it must equal the number of definitions
            // walked.
            if (has(DT_VERDEFNUM) && value(DT_VERDEFNUM) != count)
                damaged("the version definitions are counted as " + std::to_string(value(DT_VERDEFNUM)) +
                        ", but are " + std::to_string(count));
        }
        if (has(DT_VERNEED)) {
            Addr at = value(DT_VERNEED);
            std::uint64_t count = 0;
            for (;;) {
                aligned(at, alignof(Verneed), "a version need");
                const Verneed need = readAt<Verneed>(at, "a version need");
                if (need.vn_version != VER_NEED_CURRENT)
                    damaged("a version need of revision " + std::to_string(need.vn_version));
                if (need.vn_file >= m_stringsSize)
                    damaged("a version need's library name lies outside the string table");
                // vn_aux and vna_next are byte offsets, like vd_aux and vd_next. The list of each
                // need must hold exactly vn_cnt entries.
                Addr auxAt = at + need.vn_aux;
                std::uint64_t auxCount = 0;
                for (;;) {
                    aligned(auxAt, alignof(Vernaux), "a needed version");
                    const Vernaux version = readAt<Vernaux>(auxAt, "a needed version");
                    if (version.vna_name >= m_stringsSize)
                        damaged("a needed version's name lies outside the string table");
                    // The index a needed version gives is in vna_other. It raises the highest
                    // index that symbol versions may use.
                    highest = std::max<std::uint64_t>(highest, version.vna_other & 0x7fff);
                    ++auxCount;
                    if (version.vna_next == 0)
                        break;
                    auxAt += version.vna_next;
                }
                if (auxCount != need.vn_cnt)
                    damaged("a version need counts " + std::to_string(need.vn_cnt) + " versions, but has " +
                            std::to_string(auxCount));
                ++count;
                if (need.vn_next == 0)
                    break;
                at += need.vn_next;
            }
            if (has(DT_VERNEEDNUM) && value(DT_VERNEEDNUM) != count)
                damaged("the version needs are counted as " + std::to_string(value(DT_VERNEEDNUM)) +
                        ", but are " + std::to_string(count));
        }
        // Without the symbols' versions the loader would bind every symbol to
        // whichever version it finds first, an old one with another layout too.
        if ((has(DT_VERNEED) || has(DT_VERDEF)) && !has(DT_VERSYM))
            damaged("versions are defined or needed, but the symbols have none");
        if (has(DT_VERSYM)) {
            const Addr table = value(DT_VERSYM);
            aligned(table, 2, "the symbol versions");
            const std::uint64_t at = fileOffset(table, m_symbolCount * 2, "the symbol versions");
            for (std::uint64_t i = 0; i < m_symbolCount; ++i) {
                // Each dynamic symbol has one 16-bit index, with the hidden bit masked off. For
                // example, with indexes up to 3 defined, an index of 4 is rejected, while 0 and 1
                // always pass.
                const std::uint64_t index = read<std::uint16_t>(at + i * 2, "a symbol version") & 0x7fff;
                if (index > highest)
                    damaged("symbol " + std::to_string(i) + " has version " + std::to_string(index) +
                            ", which no table defines");
            }
        }
    }

    // Tells whether a whole word at the address lies inside one of the init, fini or preinit
    // arrays that relocations() collected.
    bool inInitialiserArray(Addr address) const
    {
        for (const auto& [array, size] : m_initialiserArrays) {
            if (inside(address, sizeof(Addr), array, array + size))
                return true;
        }
        return false;
    }

    // Records every written place for the duplicate check in relocations(). The write must land
    // inside a loaded segment's memory, and in a writable one unless the library declares text
    // relocations.
    void relocationTarget(Addr address, std::uint64_t width)
    {
        m_targets.push_back(address);
        const Phdr* segment = loadHolding(address, width, false);
        if (!segment)
            damaged("a relocation at " + hex(address) + " writes outside the loaded segments");
        if (!(segment->p_flags & PF_W) && !m_textRelocations)
            damaged("a relocation at " + hex(address) + " writes into a read-only segment");
    }

    // procedureLinkage: the table's relocations fill the procedure linkage's
    // slots, one each, which follow the three words that the global offset
    // table keeps for the loader.
    // The first relativeCount relocations are taken as relative ones without
    // looking (the loader asserts that they are).
    void relocationTable(Addr address, std::uint64_t size, const std::string& what, bool procedureLinkage,
                         std::uint64_t relativeCount)
    {
        // Entries are read as whole structures, so the table must be aligned for them and hold a
        // whole number of them.
        aligned(address, alignof(Rela), what);
        if (size % sizeof(Rela) != 0)
            damaged(what + "'s size " + std::to_string(size) + " is no whole number of entries");
        const std::uint64_t at = fileOffset(address, size, what);
        Addr previousPlace = 0;
        for (std::uint64_t i = 0; i < size / sizeof(Rela); ++i) {
            const Rela entry = read<Rela>(at + i * sizeof(Rela), what);
            const unsigned type = relocationType(entry.r_info);
            const std::uint64_t symbol = relocationSymbol(entry.r_info);
            // DT_RELACOUNT declares that the leading entries are relative relocations. Each of
            // them must be of that type, and their places must rise strictly.
            if (i < relativeCount && type != kRelRelative)
                damaged(what + " counted as relative holds one of type " + std::to_string(type));
            // A linker sorts the relative relocations by their places: one out
            // of order was moved, and left its own place unrelocated.
            if (i < relativeCount && i > 0 && entry.r_offset <= previousPlace)
                damaged(what + " counted as relative are not in the order of their places");
            previousPlace = entry.r_offset;
            // A NONE relocation writes nothing, so the remaining checks are skipped for it.
            if (type == kRelNone)
                continue;
            if (symbol >= m_symbolCount)
                damaged(what + " names symbol " + std::to_string(symbol) + " past the symbol table");
            if (type == kRelCopy)
                damaged(what + " holds a copy relocation, which only a program has");
            // A TLS descriptor fills two words, and every other type fills one.
            relocationTarget(entry.r_offset, type == kRelTlsDescriptor ? 2 * sizeof(Addr) : sizeof(Addr));
            if (procedureLinkage) {
                // Slots start three words after DT_PLTGOT, one per entry. For example, on 64-bit
                // with DT_PLTGOT 0x4000 and 2 entries, the range is [0x4018, 0x4028): places
                // 0x4018 and 0x4020 pass, 0x4010 does not.
                const Addr first = value(DT_PLTGOT) + 3 * sizeof(Addr);
                if (entry.r_offset % sizeof(Addr) != 0 ||
                    !inside(entry.r_offset, sizeof(Addr), first, first + size / sizeof(Rela) * sizeof(Addr)))
                    damaged(what + " write at " + hex(entry.r_offset) + ", not into a slot of their table");
            }
            // Symbol 0, or a symbol the library defines, refers to this library's own thread-local
            // block, which needs a PT_TLS segment.
            if (isTlsRelocation(type) && (symbol == 0 || m_symbols[symbol].definedHere) && !m_hasTls)
                damaged(what +
                        " holds a thread-local relocation, but the library has no thread-local storage");
            // For relative and indirect relocations, the addend is the target's address in the
            // image, before the load base is added.
            const Addr result = static_cast<Addr>(entry.r_addend);
            if (type == kRelRelative && !inImage(result))
                damaged(what + " points at " + hex(result) + ", outside the library");
            if (type == kRelIndirect)
                executable(result, "an indirect function's resolver");
            // An initialiser slot must end up holding code: the addend for a relative relocation,
            // or the value plus the addend for a symbol defined here. Slots filled through other
            // symbols are only recorded.
            if (inInitialiserArray(entry.r_offset)) {
                if (type == kRelRelative)
                    executable(result, "an initialiser");
                else if (m_symbols[symbol].definedHere)
                    executable(m_symbols[symbol].value + result, "an initialiser");
                m_relocatedSlots.push_back(entry.r_offset);
            }
        }
    }

    // Relative relocations packed as addresses and bit maps of the words after them.
    void packedRelocations(Addr address, std::uint64_t size)
    {
        aligned(address, alignof(Relr), "the packed relocations");
        if (size % sizeof(Relr) != 0)
            damaged("the packed relocations' size is no whole number of entries");
        const std::uint64_t at = fileOffset(address, size, "the packed relocations");
        constexpr std::uint64_t kBits = 8 * sizeof(Relr);
        // A bit map is meaningful only after an address entry has set its base.
        bool haveBase = false;
        Addr base = 0;
        auto relocate = [&](Addr where) {
            relocationTarget(where, sizeof(Addr));
            if (inInitialiserArray(where)) {
                // Packed relocations carry no addend, so the word stored in the slot is the
                // address checked as code.
                executable(readAt<Addr>(where, "an initialiser"), "an initialiser");
                m_relocatedSlots.push_back(where);
            }
        };
        for (std::uint64_t i = 0; i < size / sizeof(Relr); ++i) {
            const Relr entry = read<Relr>(at + i * sizeof(Relr), "a packed relocation");
            // An even entry is an address to relocate. The word after it becomes the base for a
            // following bit map.
            if ((entry & 1) == 0) {
                relocate(entry);
                base = entry + sizeof(Addr);
                haveBase = true;
                continue;
            }
            if (!haveBase)
                damaged("the packed relocations begin with a bit map");
            // Bit 0 only marks the bit map, and each further set bit n relocates the word at base
            // + (n - 1) words. For example, on 64-bit an entry 0x2000 relocates 0x2000 and sets
            // the base to 0x2008. A bit map 0b101 after it then relocates 0x2010 and moves the
            // base to 0x2008 + 63 * 8 = 0x2200.
            for (std::uint64_t bit = 1; bit < kBits; ++bit) {
                if ((entry >> bit) & 1)
                    relocate(base + (bit - 1) * sizeof(Addr));
            }
            base += (kBits - 1) * sizeof(Addr);
        }
    }

    void relocations()
    {
        // Text relocations, given by DT_TEXTREL or the DF_TEXTREL flag, let relocationTarget
        // accept writes into read-only segments.
        m_textRelocations = has(DT_TEXTREL) || (has(DT_FLAGS) && (value(DT_FLAGS) & DF_TEXTREL));
        // The arrays are gathered before any relocation table is read, because relocationTable and
        // packedRelocations ask inInitialiserArray about every place. Each array needs its size,
        // word alignment, a whole number of words and file-backed memory.
        for (const auto& [array, size] :
             {std::pair{DT_INIT_ARRAY, DT_INIT_ARRAYSZ}, std::pair{DT_FINI_ARRAY, DT_FINI_ARRAYSZ},
              std::pair{DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ}}) {
            if (has(array) != has(size))
                damaged(tagName(array) + " comes without its size or the other way round");
            if (!has(array))
                continue;
            aligned(value(array), sizeof(Addr), tagName(array));
            if (value(size) % sizeof(Addr) != 0)
                damaged(tagName(array) + "'s size is no whole number of entries");
            fileOffset(value(array), value(size), tagName(array));
            m_initialiserArrays.emplace_back(value(array), value(size));
        }

        if (has(DT_PLTGOT)) {
            // The first three words of the global offset table are written at load time, so they
            // must be in writable memory.
            const Phdr* segment = loadHolding(value(DT_PLTGOT), 3 * sizeof(Addr), false);
            if (!segment || !(segment->p_flags & PF_W))
                damaged("the global offset table is not in a writable loaded segment");
        }
        // This build's machines take only relocations with addends. Any DT_REL entry is rejected,
        // and DT_PLTREL must name DT_RELA.
        if (has(DT_REL) || has(DT_RELSZ) || has(DT_RELENT))
            damaged("relocations without addends, which this machine does not use");
        if (has(DT_PLTREL) && value(DT_PLTREL) != std::uint64_t{DT_RELA})
            damaged("the procedure linkage's relocation kind " + std::to_string(value(DT_PLTREL)));
        if (has(DT_RELA)) {
            if (!has(DT_RELASZ) || !has(DT_RELAENT) || value(DT_RELAENT) != sizeof(Rela))
                damaged("the relocations come without their size or with an entry size not " +
                        std::to_string(sizeof(Rela)));
            // The relative count cannot exceed the number of entries in the table.
            if (has(DT_RELACOUNT) && value(DT_RELACOUNT) > value(DT_RELASZ) / sizeof(Rela))
                damaged("more relative relocations are counted than there are relocations");
            relocationTable(value(DT_RELA), value(DT_RELASZ), "the relocations", false,
                            has(DT_RELACOUNT) ? value(DT_RELACOUNT) : 0);
        }
        // Without its relocations the procedure linkage's table would jump to
        // addresses that nobody filled in.
        if (has(DT_JMPREL) || has(DT_PLTRELSZ) || has(DT_PLTREL)) {
            // Place, size and kind must come together. The slots they fill are counted from
            // DT_PLTGOT, so that is required too.
            if (!has(DT_JMPREL) || !has(DT_PLTRELSZ) || !has(DT_PLTREL))
                damaged("the procedure linkage's relocations come without their place, size or kind");
            if (!has(DT_PLTGOT))
                damaged("the procedure linkage's relocations come without their global offset table");
            relocationTable(value(DT_JMPREL), value(DT_PLTRELSZ), "the procedure linkage's relocations", true,
                            0);
        }
        if (has(DT_RELR)) {
            if (!has(DT_RELRSZ) || !has(DT_RELRENT) || value(DT_RELRENT) != sizeof(Relr))
                damaged("the packed relocations come without their size or with an entry size not " +
                        std::to_string(sizeof(Relr)));
            packedRelocations(value(DT_RELR), value(DT_RELRSZ));
        }
        // A linker writes each place once; a second relocation of the same
        // place means that another one was moved, and leaves its own place
        // unrelocated.
        std::sort(m_targets.begin(), m_targets.end());
        // Sorting puts equal places side by side, so adjacent_find reports the lowest place
        // written twice across the plain, procedure-linkage and packed tables together.
        const auto twice = std::adjacent_find(m_targets.begin(), m_targets.end());
        if (twice != m_targets.end())
            damaged("two relocations write at " + hex(*twice));
    }

    // The code that the loader runs before the library is handed over: each
    // initialiser must be code of the library, set by a relocation where the
    // loader fills it in.
    void initialisers() const
    {
        // DT_INIT and DT_FINI must each start in executable file-backed code.
        if (has(DT_INIT))
            executable(value(DT_INIT), "DT_INIT");
        if (has(DT_FINI))
            executable(value(DT_FINI), "DT_FINI");
        for (const auto& [array, size] : m_initialiserArrays) {
            // Every word of every array must be among the slots some relocation filled. The search
            // through the recorded slots is linear.
            for (Addr slot = array; slot < array + size; slot += sizeof(Addr)) {
                if (std::find(m_relocatedSlots.begin(), m_relocatedSlots.end(), slot) ==
                    m_relocatedSlots.end())
                    damaged("the initialiser at " + hex(slot) + " is set by no relocation");
            }
        }
    }

    // Where the file has section headers, the dynamic section's tables are
    // the sections of the same name, in place and size.
    void sectionsAgree() const
    {
        // A tag for the table's address, a tag for its size (or DT_NULL when the dynamic section
        // records none), and the name of the section to compare.
        struct Pair
        {
            std::int64_t address;
            std::int64_t size; // DT_NULL: the section has no size entry
            const char* section;
        };
        static constexpr Pair kPairs[] = {
            {DT_STRTAB, DT_STRSZ, ".dynstr"},
            {DT_SYMTAB, DT_NULL, ".dynsym"},
            {DT_HASH, DT_NULL, ".hash"},
            {DT_GNU_HASH, DT_NULL, ".gnu.hash"},
            {DT_VERSYM, DT_NULL, ".gnu.version"},
            {DT_VERDEF, DT_NULL, ".gnu.version_d"},
            {DT_VERNEED, DT_NULL, ".gnu.version_r"},
            {DT_RELA, DT_RELASZ, ".rela.dyn"},
            {DT_JMPREL, DT_PLTRELSZ, ".rela.plt"},
            {DT_INIT, DT_NULL, ".init"},
            {DT_FINI, DT_NULL, ".fini"},
            {DT_INIT_ARRAY, DT_INIT_ARRAYSZ, ".init_array"},
            {DT_FINI_ARRAY, DT_FINI_ARRAYSZ, ".fini_array"},
        };
        for (const Pair& pair : kPairs) {
            const auto section = m_sections.find(pair.section);
            // Only a non-empty allocated section with that name is compared. When names repeat,
            // find picks one of the matching sections.
            if (section == m_sections.end() || section->second.sh_size == 0)
                continue;
            if (!has(pair.address))
                damaged("the section " + std::string(pair.section) + " has no " + tagName(pair.address));
            // The address must match, and the size must match too where the dynamic section
            // records one.
            if (section->second.sh_addr != value(pair.address) ||
                (pair.size != DT_NULL && section->second.sh_size != value(pair.size)))
                damaged(tagName(pair.address) + " does not agree with the section " + pair.section);
        }
        // Each loaded section lies where the loaded segments map it: a segment
        // that takes its bytes from elsewhere in the file would run or read
        // whatever lies there.
        for (const auto& [name, section] : m_sections) {
            // NOBITS and empty sections take no file bytes, so they are skipped.
            if (section.sh_type == SHT_NOBITS || section.sh_size == 0)
                continue;
            const Phdr* segment = loadHolding(section.sh_addr, section.sh_size, true);
            if (!segment || segment->p_offset + (section.sh_addr - segment->p_vaddr) != section.sh_offset)
                damaged("the section " + name + " does not lie where the loaded segments map it");
        }
        const auto symbols = m_sections.find(".dynsym");
        // The count the hash tables gave must equal the number of entries in .dynsym.
        if (symbols != m_sections.end() && symbols->second.sh_size != m_symbolCount * sizeof(Sym))
            damaged("the hash tables count " + std::to_string(m_symbolCount) +
                    " symbols, the section .dynsym " + std::to_string(symbols->second.sh_size / sizeof(Sym)));
        const auto dynamic = m_sections.find(".dynamic");
        // .dynamic must sit exactly at the dynamic segment's address, with the segment's memory
        // size.
        if (dynamic != m_sections.end() && (dynamic->second.sh_addr != m_dynamicHeader.p_vaddr ||
                                            dynamic->second.sh_size != m_dynamicHeader.p_memsz))
            damaged("the dynamic segment does not agree with the section .dynamic");
    }

    // The whole file, viewed but not owned.
    std::span<const std::byte> m_file;
    Ehdr m_header{};
    // Every program header in file order, PT_NULL included. m_loads holds the PT_LOAD ones, sorted
    // by address.
    std::vector<Phdr> m_programHeaders;
    std::vector<Phdr> m_loads;
    Phdr m_dynamicHeader{};
    bool m_hasTls = false;
    // Allocated sections by name, filled only when the file has a section name table.
    std::multimap<std::string, Shdr> m_sections;
    // The last value of each dynamic tag before DT_NULL.
    std::map<std::int64_t, std::uint64_t> m_dynamic;
    // The tag and string-table offset of each name entry, in file order.
    std::vector<std::pair<std::int64_t, std::uint64_t>> m_names;
    std::uint64_t m_stringsSize = 0;
    std::uint64_t m_symbolCount = 0;
    // Indexed by symbol number. relocationTable reads it only after checking the index against
    // m_symbolCount.
    std::vector<Symbol> m_symbols;
    bool m_textRelocations = false;
    // The address and byte size of each init, fini and preinit array.
    std::vector<std::pair<Addr, std::uint64_t>> m_initialiserArrays;
    // Array slots that some relocation writes. initialisers() requires every slot to be among
    // them.
    std::vector<Addr> m_relocatedSlots;
    // Every relocated place, sorted at the end of relocations() to find duplicates.
    std::vector<Addr> m_targets;
};

} // namespace

// Returns no value when every check passes, otherwise the first fault's message. Only Damage is
// caught, so any other exception from the checker reaches the caller.
std::optional<std::string> findElfLibraryFault(std::span<const std::byte> file)
{
    try {
        Checker(file).run();
        return std::nullopt;
    } catch (const Damage& damage) {
        return damage.what;
    }
}

std::optional<std::string> findElfLibraryFault(const std::filesystem::path& file)
{
    std::error_code ec;
    // Takes the size first so the read can be compared with it. A failure to get the size or to
    // open the file gives the same message.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in)
        return "the file cannot be read";
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Getting fewer bytes than the reported size counts as unreadable. Bytes beyond that size are
    // not read.
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return "the file cannot be read";
    return findElfLibraryFault(std::span<const std::byte>(bytes));
}

} // namespace platform
