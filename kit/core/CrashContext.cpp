/*
 * Gathers crash-report context on Linux. prime records the start time, the kernel machine and
 * release and the main executable's build ID. It copies them, with the loaded image ranges, into a
 * fixed Prepared block that describeFrame reads using only stack buffers. Later calls enrich
 * payloads from the recorded copy, list images and memory use from the loader and /proc, capture
 * return addresses with backtrace, and format frames. withoutPaths strips the home folder and
 * absolute paths from report text.
 */
#include "CrashContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <cstring>
#include <ctime>
#include <elf.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace QuendrelKit::CrashContext {

namespace {

// Plain globals with no lock: prime fills both, and every other function here only reads them.
Prepared preparedContext;
Recorded recordedContext;

void copyText(char* target, std::size_t capacity, const QByteArray& text) {
    // Truncates to capacity − 1 bytes and always writes the terminator. For example, a 40-byte
    // text in a 37-byte field keeps 36 bytes plus the NUL, so capacity must be at least 1.
    const std::size_t length = std::min(static_cast<std::size_t>(text.size()), capacity - 1);
    std::memcpy(target, text.constData(), length);
    target[length] = '\0';
}

QString executablePath() {
    // Resolves the /proc link to the running executable's real path; the result is empty when it
    // cannot be resolved.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// One image as the loader lists it.
struct ImageInfo {
    QString path;
    std::uintptr_t header = 0; // the ELF header in memory
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    bool is64 = false;
    unsigned machine = 0;
    QByteArray buildId;
};

QByteArray buildIdOf(const dl_phdr_info* info) {
    // Walks each PT_NOTE segment note by note. Name and descriptor are each padded to 4 bytes, so
    // a 5-byte descriptor takes 8 bytes and the next note starts right after that padding.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE)
            continue;
        const auto* cursor = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
        const unsigned char* end = cursor + segment.p_memsz;
        while (cursor + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, cursor, sizeof note);
            const unsigned char* name = cursor + sizeof note;
            const unsigned char* description = name + ((note.n_namesz + 3) & ~3u);
            const unsigned char* next = description + ((note.n_descsz + 3) & ~3u);
            if (next > end)
                break;
            // Only the GNU build-ID note counts; its descriptor bytes are returned raw, with no
            // conversion.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
                return QByteArray(reinterpret_cast<const char*>(description), static_cast<qsizetype>(note.n_descsz));
            cursor = next;
        }
    }
    return {};
}

int collectImage(dl_phdr_info* info, size_t, void* data) {
    auto& images = *static_cast<QList<ImageInfo>*>(data);
    ImageInfo image;
    // The loader lists the main executable first, without a name.
    image.path = images.isEmpty() && (!info->dlpi_name || !*info->dlpi_name) ? executablePath()
                                                                             : QString::fromLocal8Bit(info->dlpi_name);
    // The range spans every PT_LOAD segment. The header is taken from the loadable segment at file
    // offset 0, the one that maps the ELF header.
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    bool headerFound = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        low = std::min<std::uintptr_t>(low, info->dlpi_addr + segment.p_vaddr);
        high = std::max<std::uintptr_t>(high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
        if (segment.p_offset == 0 && !headerFound) {
            image.header = info->dlpi_addr + segment.p_vaddr;
            headerFound = true;
        }
    }
    if (headerFound) {
        const auto* ident = reinterpret_cast<const unsigned char*>(image.header);
        // When that segment does not start with the ELF magic, it is not taken as a header. The
        // image then gets an empty path, and binaryImages and describeFrames skip it.
        if (std::memcmp(ident, ELFMAG, SELFMAG) == 0) {
            image.is64 = ident[EI_CLASS] == ELFCLASS64;
            image.machine = reinterpret_cast<const ElfW(Ehdr)*>(image.header)->e_machine;
        } else {
            headerFound = false;
        }
    }
    // An image with no loadable segment gets start 0 and end 0, so no address ever falls inside
    // its range.
    image.start = low == UINTPTR_MAX ? 0 : low;
    image.end = high;
    image.buildId = buildIdOf(info);
    if (!headerFound)
        image.path.clear();
    images.append(image);
    return 0;
}

QList<ImageInfo> loadedImages() {
    QList<ImageInfo> images;
    dl_iterate_phdr(collectImage, &images);
    return images;
}

std::optional<double> kilobytesField(const QString& path, const QByteArray& field) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith(field))
            continue;
        // The value is the first space-separated word after the field name, with the unit ignored:
        // "VmRSS:    10240 kB" gives 10240.
        const QList<QByteArray> parts = line.mid(field.size()).simplified().split(' ');
        bool ok = false;
        const double kilobytes = parts.value(0).toDouble(&ok);
        if (ok)
            return kilobytes;
    }
    return std::nullopt;
}

// Writes `value` in hexadecimal, at least `width` digits, into `out`; returns the digits written.
std::size_t hexDigits(std::uintptr_t value, int width, char* out) {
    // Digits are produced low to high and padded with zeros up to width, but never past the
    // buffer's 2·sizeof(uintptr_t) digits, then reversed into out. For example, 0x1a with width 4
    // writes "001a" and returns 4.
    static const char digits[] = "0123456789abcdef";
    char reversed[2 * sizeof(value)];
    int count = 0;
    do {
        reversed[count++] = digits[value & 0xf];
        value >>= 4;
    } while (value != 0);
    while (count < width && count < int(sizeof reversed))
        reversed[count++] = '0';
    for (int i = 0; i < count; ++i)
        out[i] = reversed[count - 1 - i];
    return static_cast<std::size_t>(count);
}

} // namespace

std::int64_t uptimeNowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t uptimeMs(std::int64_t startNs, std::int64_t nowNs) {
    // A start at or after now gives 0; starts 1 500 000 000 ns apart give 1500 ms.
    return nowNs <= startNs ? 0 : (nowNs - startNs) / 1000000;
}

QString uuidText(const unsigned char* bytes, std::size_t size) {
    // Fewer than 16 bytes give an empty text. Only the first 16 bytes of a longer build ID are
    // used, grouped 4-2-2-2-6 into 8-4-4-4-12 uppercase hex digits.
    if (size < 16)
        return {};
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.append(u'-');
        text.append(QLatin1Char(digits[bytes[i] >> 4]));
        text.append(QLatin1Char(digits[bytes[i] & 0xf]));
    }
    return text;
}

std::optional<QString> archName(unsigned machine) {
    switch (machine) {
    case EM_386:
        return QStringLiteral("i386");
    case EM_ARM:
        return QStringLiteral("arm");
    case EM_X86_64:
        return QStringLiteral("x86_64");
    case EM_AARCH64:
        return QStringLiteral("arm64");
    default:
        return std::nullopt;
    }
}

void prime() {
    Recorded recorded;
    recorded.startUptimeNs = uptimeNowNs();
    utsname names{};
    // Only non-empty uname fields are kept; an empty machine or release leaves that field absent.
    if (uname(&names) == 0) {
        if (*names.machine)
            recorded.deviceModel = QString::fromUtf8(names.machine);
        if (*names.release)
            recorded.osBuild = QString::fromUtf8(names.release);
    }
    const QList<ImageInfo> images = loadedImages();
    // The build UUID comes from the first listed image, the main executable, and is taken only
    // when that image is a 64-bit ELF.
    if (!images.isEmpty() && images.first().is64) {
        const QByteArray& id = images.first().buildId;
        const QString uuid = uuidText(reinterpret_cast<const unsigned char*>(id.constData()), id.size());
        if (!uuid.isEmpty())
            recorded.buildUuid = uuid;
    }
    // The recorded copy is built locally and assigned whole, and the Prepared block is then filled
    // from it.
    recordedContext = recorded;

    Prepared& prepared = preparedContext;
    prepared.startUptimeNs = recorded.startUptimeNs;
    prepared.hasBuildUuid = recorded.buildUuid.has_value();
    if (recorded.buildUuid)
        copyText(prepared.buildUuid, sizeof prepared.buildUuid, recorded.buildUuid->toUtf8());
    prepared.hasDeviceModel = recorded.deviceModel.has_value();
    if (recorded.deviceModel)
        copyText(prepared.deviceModel, sizeof prepared.deviceModel, recorded.deviceModel->toUtf8());
    prepared.hasOsBuild = recorded.osBuild.has_value();
    if (recorded.osBuild)
        copyText(prepared.osBuild, sizeof prepared.osBuild, recorded.osBuild->toUtf8());
    prepared.imageCount = 0;
    for (const ImageInfo& image : images) {
        // At most maxImageRanges images are kept; describeFrame cannot name addresses in any image
        // beyond that.
        if (prepared.imageCount == maxImageRanges)
            break;
        ImageRange& range = prepared.images[prepared.imageCount++];
        range.start = image.start;
        range.end = image.end;
        const QString name = image.path.isEmpty() ? QStringLiteral("???") : QFileInfo(image.path).fileName();
        copyText(range.name, sizeof range.name, name.toUtf8());
    }

    // The first backtrace() loads the unwinder; it must not happen inside a handler.
    void* warmUp[4];
    backtrace(warmUp, 4);
}

Recorded recorded() {
    return recordedContext;
}

const Prepared& prepared() {
    return preparedContext;
}

void enrich(CrashPayload& payload) {
    // Copies the recorded context once and measures uptime from the start time prime stored.
    const Recorded context = recordedContext;
    payload.buildUuid = context.buildUuid;
    payload.deviceModel = context.deviceModel;
    payload.osBuild = context.osBuild;
    payload.appUptimeMs = uptimeMs(context.startUptimeNs, uptimeNowNs());
}

void enrichDetails(CrashPayload& payload) {
    // Lists up to 256 images. The thermal state has no source here and is always "unknown".
    payload.binaryImages = binaryImages(256);
    if (const auto memory = memoryFootprint()) {
        payload.usedMemoryMB = memory->usedMB;
        payload.freeMemoryMB = memory->freeMB;
    }
    payload.thermalState = QStringLiteral("unknown");
    char name[64] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) == 0 && *name)
        payload.threadName = QString::fromUtf8(name);
    payload.locale = QLocale::system().name();
}

QList<BinaryImage> binaryImages(int limit) {
    QList<BinaryImage> result;
    const QList<ImageInfo> images = loadedImages();
    // The limit counts listed images, including the path-less ones that are skipped, so fewer than
    // limit entries may come back.
    for (qsizetype i = 0; i < images.size() && i < limit; ++i) {
        const ImageInfo& image = images[i];
        if (image.path.isEmpty())
            continue;
        BinaryImage entry;
        entry.name = QFileInfo(image.path).fileName();
        // A build ID becomes UUID text only for 64-bit images; loadAddress is the address of the
        // ELF header in memory.
        if (image.is64)
            entry.uuid = uuidText(reinterpret_cast<const unsigned char*>(image.buildId.constData()),
                                  static_cast<std::size_t>(image.buildId.size()));
        entry.loadAddress = image.header;
        entry.arch = archName(image.machine);
        result.append(entry);
    }
    return result;
}

std::optional<MemoryFootprint> memoryFootprint() {
    const auto resident = kilobytesField(QStringLiteral("/proc/self/status"), "VmRSS:");
    if (!resident)
        return std::nullopt;
    MemoryFootprint footprint;
    // /proc reports kilobytes, so 512000 kB of VmRSS gives 500 MB. Free memory is 0 when MemFree
    // cannot be read, while a missing resident size means no footprint at all.
    footprint.usedMB = *resident / 1024.0;
    footprint.freeMB = kilobytesField(QStringLiteral("/proc/meminfo"), "MemFree:").value_or(0) / 1024.0;
    return footprint;
}

QList<quint64> returnAddresses(int limit) {
    // A negative limit asks for no frames, and null frames are dropped from the result.
    QList<void*> frames(std::max(limit, 0));
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    QList<quint64> addresses;
    for (int i = 0; i < count; ++i) {
        if (frames[i])
            addresses.append(reinterpret_cast<quintptr>(frames[i]));
    }
    return addresses;
}

namespace {

// "<index>  <image>  0x<address>  <image> + <offset>" into `buffer`, or "???" for the image when `name` is
// null. Async-signal-safe.
std::size_t formatFrame(int index, std::uintptr_t address, const char* name, std::uintptr_t imageStart, char* buffer,
                        std::size_t capacity) {
    char line[256];
    std::size_t length = 0;
    // Appends to the 256-byte line and cuts anything past its end, so an overlong image name
    // truncates the line instead of overflowing it.
    const auto put = [&](const char* text, std::size_t size) {
        size = std::min(size, sizeof line - length);
        std::memcpy(line + length, text, size);
        length += size;
    };
    char number[24];
    std::size_t digits = 0;
    unsigned value = static_cast<unsigned>(index);
    do {
        number[digits++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < digits; ++i)
        put(&number[digits - 1 - i], 1);
    put("  ", 2);

    const char* shown = name ? name : "???";
    put(shown, std::strlen(shown));
    put("  0x", 4);
    char hex[2 * sizeof(address)];
    // The absolute address is padded to 16 hex digits, and the offset below has no padding.
    // Address 0x7f0000001234 in an image starting at 0x7f0000000000 gives "0x00007f0000001234" and
    // "+ 0x1234".
    put(hex, hexDigits(address, 16, hex));
    if (name) {
        put("  ", 2);
        put(name, std::strlen(name));
        put(" + 0x", 5);
        put(hex, hexDigits(address - imageStart, 1, hex));
    }
    // The output carries no NUL terminator and is cut to capacity; callers rely on the returned
    // length.
    const std::size_t written = std::min(length, capacity);
    std::memcpy(buffer, line, written);
    return written;
}

} // namespace

std::size_t describeFrame(int index, std::uintptr_t address, char* buffer, std::size_t capacity) {
    const Prepared& context = preparedContext;
    for (std::size_t i = 0; i < context.imageCount; ++i) {
        const ImageRange& image = context.images[i];
        if (address >= image.start && address < image.end)
            return formatFrame(index, address, image.name, image.start, buffer, capacity);
    }
    return formatFrame(index, address, nullptr, 0, buffer, capacity);
}

QStringList describeFrames(const QList<quint64>& addresses, int limit) {
    // The images loaded now, so frames in a library loaded after start are named too.
    const QList<ImageInfo> images = loadedImages();
    QStringList frames;
    for (qsizetype i = 0; i < addresses.size() && i < limit; ++i) {
        const auto address = static_cast<std::uintptr_t>(addresses[i]);
        QByteArray name;
        std::uintptr_t start = 0;
        for (const ImageInfo& image : images) {
            if (!image.path.isEmpty() && address >= image.start && address < image.end) {
                name = QFileInfo(image.path).fileName().toUtf8();
                start = image.start;
                break;
            }
        }
        char line[256];
        const std::size_t length =
            formatFrame(int(i), address, name.isEmpty() ? nullptr : name.constData(), start, line, sizeof line);
        frames.append(QString::fromUtf8(line, static_cast<qsizetype>(length)));
    }
    return frames;
}

QString withoutPaths(const QString& text) {
    // The home folder first, so even a path that is only the home folder says nothing of the login.
    QString result = text;
    const QString home = QDir::homePath();
    // A home of "/" or an empty home is not replaced, since replacing it would turn every slash
    // into "~".
    if (home.size() > 1)
        result.replace(home, QStringLiteral("~"));
    // An absolute path (or one under the home folder), where a word starts, becomes its last component.
    static const QRegularExpression path(
        QStringLiteral(R"((?<![^\s"'<>=(\[])(?:file://)?(?:~|/)[^\s"'<>]*/([^\s"'<>/]*))"));
    // A path must begin the text or follow whitespace, a quote, <, >, =, ( or [. It needs at least
    // two components: "at /usr/lib/libfoo.so" becomes "at libfoo.so" and "~/Documents/a.txt"
    // becomes "a.txt", while a lone "/tmp" is left as it is.
    return result.replace(path, QStringLiteral("\\1"));
}

} // namespace QuendrelKit::CrashContext
