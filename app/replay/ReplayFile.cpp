/*
 * Turns a recorded run into the bytes of a replay file and back, and checks those bytes on the way
 * in. During a run, Writer holds a complete head, the records encoded so far and a count of
 * repeated frames not yet written; Finish and WriteCrashCopy join the three and add the closing
 * record. Read goes the other way and builds each frame on the one before, so both sides must
 * agree on field order, defaults and record tags. ReadSummary looks at the two ends of a file
 * alone, and WriteFileAtomically puts finished bytes on disk.
 */
#include "app/replay/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Bytes.h"

namespace app::replay {

namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'R', 'E', 'P', 'L', 'Y'};
constexpr char kEndMagic[4] = {'E', 'N', 'D', '!'};
// The first byte of a record tells its kind: 1 to 15 are frame flags, 0x40 and 0x41 the two fixed
// records, 0x80 and up a run. The ranges must not meet, so a new frame flag has to stay below
// 0x40.
constexpr unsigned char kChecksumRecord = 0x40;
constexpr unsigned char kEndRecord = 0x41;
constexpr unsigned char kRunBase = 0x80;  // 0x80 + n: n + 1 frames equal to the last
constexpr int kLongestRun = 128;
// Tag 1, ending 1, frame count 4, score 4, outcome 1 and end mark 4 bytes. The size is fixed so
// that the record can be found by counting back from the end of a file.
constexpr size_t kTrailerSize = 15;
// Frame flags.
constexpr unsigned kSeconds = 1, kInput = 2, kDraws = 4, kScreen = 8;

// The common reflected CRC-32, worked out bit by bit without a table. It starts from all ones and
// is inverted at the end, so empty input gives 0.
uint32_t Crc32(const unsigned char* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction makes a mask from the lowest bit: all ones when it is 1, zero when it is
        // 0, so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

using Reader = engine::ByteReader;

// The fields carry no names or tags, so their order here is the format. ReadHeader must take them
// in the same order, and a change to either needs the other changed and kFormat raised.
std::vector<unsigned char> HeaderBytes(const Header& h) {
    std::vector<unsigned char> out;
    engine::ByteWriter w(out);
    w.Text(h.build);
    w.U64(h.seed);
    w.Signed(h.level);
    w.Signed(h.mode);
    w.Text(h.startScene);
    w.Signed(h.botSkill);
    w.Float(h.fixedFrameTime);
    w.Signed(h.screenWidth);
    w.Signed(h.screenHeight);
    w.Signed(h.quality);
    for (uint32_t r : h.random) w.U32(r);
    w.Var(h.settings.size());
    for (const Setting& s : h.settings) {
        w.Text(s.key);
        // The position of the value's type within StoreValue goes into the file. ReadHeader takes
        // 0 as int, 1 as float and 2 as text, so reordering the variant would change the meaning
        // of stored files.
        w.Byte(static_cast<unsigned>(s.value.index()));
        if (const int* i = std::get_if<int>(&s.value)) w.Signed(*i);
        if (const float* f = std::get_if<float>(&s.value)) w.Float(*f);
        if (const std::string* t = std::get_if<std::string>(&s.value)) w.Text(*t);
    }
    w.Signed(h.runCity);
    w.U64(h.runSeed);
    return out;
}

// Reads what HeaderBytes wrote, giving each whole number the range it may have. On false, h may be
// partly filled and must not be used.
bool ReadHeader(Reader& r, Header& h) {
    h.build = r.Text();
    h.seed = r.U64();
    h.level = r.Int(-1, 1 << 20);
    h.mode = r.Int(-1000, 1000);
    h.startScene = r.Text();
    h.botSkill = r.Int(-1, 2);
    h.fixedFrameTime = r.Float();
    h.screenWidth = r.Int(0, 1 << 16);
    h.screenHeight = r.Int(0, 1 << 16);
    h.quality = r.Int(0, 4);
    for (uint32_t& v : h.random) v = r.U32();
    const uint64_t count = r.Var();
    // A setting takes at least its type byte, so a count above the bytes left cannot be true. This
    // stops a wild count before the loop starts.
    if (count > r.Left()) return false;
    for (uint64_t i = 0; i < count && r.Ok(); ++i) {
        Setting s;
        s.key = r.Text();
        switch (r.Byte()) {
            case 0:
                s.value = r.Int(INT32_MIN, INT32_MAX);
                break;
            case 1:
                s.value = r.Float();
                break;
            case 2:
                s.value = r.Text();
                break;
            default:
                return false;
        }
        h.settings.push_back(std::move(s));
    }
    h.runCity = r.Int(0, 1000);
    h.runSeed = r.U64();
    // The header must be used up exactly; leftover bytes mean that the writer and this reader
    // disagree on the fields.
    return r.Ok() && r.Left() == 0;
}

// Fills a buffer of kTrailerSize bytes that the caller owns, and allocates nothing, since
// WriteCrashCopy uses it too. Numbers go lowest byte first whatever the machine: 300 frames become
// 2C 01 00 00.
void PutTrailer(unsigned char* out, const Summary& s) {
    out[0] = kEndRecord;
    out[1] = static_cast<unsigned char>(s.ending);
    const auto frames = static_cast<uint32_t>(s.frames);
    const auto score = static_cast<uint32_t>(s.score);
    for (int i = 0; i < 4; ++i) {
        out[2 + i] = static_cast<unsigned char>((frames >> (8 * i)) & 0xFFu);
        out[6 + i] = static_cast<unsigned char>((score >> (8 * i)) & 0xFFu);
    }
    out[10] = static_cast<unsigned char>(s.outcome);
    std::memcpy(out + 11, kEndMagic, 4);
}

// The reverse of PutTrailer, for exactly kTrailerSize readable bytes at p. It checks the record
// alone; whether the frame count fits the frames is for Read to compare.
std::optional<Summary> ParseTrailer(const unsigned char* p) {
    if (p[0] != kEndRecord || std::memcmp(p + 11, kEndMagic, 4) != 0) return std::nullopt;
    // Both enums end at 2, so a larger byte has no name to be cast to. A new ending or outcome
    // needs its limit raised here.
    if (p[1] > 2 || p[10] > 2) return std::nullopt;
    Summary s;
    s.ending = static_cast<Ending>(p[1]);
    uint32_t frames = 0, score = 0;
    for (int i = 0; i < 4; ++i) {
        frames |= static_cast<uint32_t>(p[2 + i]) << (8 * i);
        score |= static_cast<uint32_t>(p[6 + i]) << (8 * i);
    }
    // A frame count above the int range would turn negative in the cast below. The score has no
    // such check, because a negative score is stored through the same unsigned form.
    if (frames > static_cast<uint32_t>(INT32_MAX)) return std::nullopt;
    s.frames = static_cast<int>(frames);
    s.score = static_cast<int>(score);
    s.outcome = static_cast<Outcome>(p[10]);
    return s;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped: after 4096 of
// 10000, the next call offers 5904. A call interrupted by a signal is tried again, and other
// errors end it with part of the data possibly written.
bool WriteAll(int fd, const unsigned char* data, size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Writer::Writer(const Header& header) : header_(header) {
    WriteHead();
    bytes_.reserve(64 * 1024);
}

// Builds the head aside and swaps it in when complete, so head_ keeps the previous whole head
// until then. The checksum covers the header bytes alone, not the magic, the format byte or the
// length.
void Writer::WriteHead() {
    std::vector<unsigned char> head(std::begin(kMagic), std::end(kMagic));
    engine::ByteWriter w(head);
    w.Byte(kFormat);
    const std::vector<unsigned char> h = HeaderBytes(header_);
    w.Var(h.size());
    head.insert(head.end(), h.begin(), h.end());
    w.U32(Crc32(h.data(), h.size()));
    head_.swap(head);
}

void Writer::AddSettings(const std::vector<Setting>& settings) {
    if (settings.empty()) return;
    for (const Setting& s : settings) {
        bool known = false;
        // The first value kept for a key wins, as that is what the run started from. The list
        // grows inside the outer loop, so a key given twice in one call is also added once.
        for (const Setting& had : header_.settings) known = known || had.key == s.key;
        if (!known) header_.settings.push_back(s);
    }
    // The header's length and checksum change with its settings, so the head is made anew. The
    // frames are kept apart in bytes_ and need no move.
    WriteHead();
}

// Writes the waiting repeats as run bytes of up to 128 frames and leaves run_ at 0. With 300
// waiting it writes 0xFF, 0xFF and 0xAB, for 128, 128 and 44 frames. It must come before another
// record goes into bytes_, or the repeats would land after it.
void Writer::FlushRun() {
    engine::ByteWriter w(bytes_);
    while (run_ > 0) {
        const int n = run_ > kLongestRun ? kLongestRun : run_;
        w.Byte(kRunBase + static_cast<unsigned>(n - 1));
        run_ -= n;
    }
}

// Compares the frame with last_ and writes just the differences; a frame without any is merely
// counted in run_. Both cases count in frames_, the number that ends up in the closing record.
void Writer::AddFrame(const Frame& f) {
    engine::ByteWriter w(bytes_);
    ++frames_;
    unsigned flags = 0;
    if (!haveLast_) {
        // The first frame has nothing to build on, so time, input and screen are written even when
        // they are zero or empty. Read refuses a first frame that lacks one of them.
        flags = kSeconds | kInput | kScreen | (f.outsideDraws ? kDraws : 0u);
    } else {
        // Compares the bits and not the values, so playback gets exactly the recorded time: 0 and
        // -0 count as different, and a NaN equals itself when its bits do.
        if (std::memcmp(&f.seconds, &last_.seconds, 4) != 0) flags |= kSeconds;
        if (f.input != last_.input) flags |= kInput;
        // Draws are not compared with the last frame's. A count above zero gets written each time,
        // and a missing one means 0, so two frames with 5 draws each never form a run.
        if (f.outsideDraws) flags |= kDraws;
        if (f.screenWidth != last_.screenWidth || f.screenHeight != last_.screenHeight || f.quality != last_.quality)
            flags |= kScreen;
    }
    if (flags == 0) {
        ++run_;
        return;
    }
    FlushRun();
    w.Byte(flags);
    if (flags & kSeconds) w.Float(f.seconds);
    if (flags & kInput) {
        // The bytes that changed, as stretches: a gap from the end of the last stretch, a length, the bytes.
        const std::vector<unsigned char>& was = last_.input;
        w.Var(f.input.size());
        // The number of stretches stands before them in the file but is known only after the scan,
        // so they are gathered here first.
        std::vector<unsigned char> runs;
        engine::ByteWriter runsOut(runs);
        size_t stretches = 0, end = 0, i = 0;
        while (i < f.input.size()) {
            // Bytes past the end of the old input count as 0, which matches the zeros Read fills
            // in when the input grows. An input that grows by zeros alone is thus written as its
            // new size and no stretches.
            const auto old = [&](size_t k) { return k < was.size() ? was[k] : 0; };
            if (haveLast_ && f.input[i] == old(i)) {
                ++i;
                continue;
            }
            // If bytes 3, 5 and 9 changed, the first stretch runs over the equal byte 4 and covers
            // 3 to 5: gap 3, length 3. Bytes 6 and 7 are both equal, so it ends there, and byte 9
            // follows with gap 3, length 1. In the first frame the whole input is one stretch.
            size_t j = i;
            // A stretch goes on over short runs of equal bytes, which cost less than a new stretch.
            while (j < f.input.size() &&
                   (f.input[j] != old(j) || (j + 1 < f.input.size() && f.input[j + 1] != old(j + 1)) || !haveLast_))
                ++j;
            runsOut.Var(i - end);
            runsOut.Var(j - i);
            runs.insert(runs.end(), f.input.begin() + static_cast<std::ptrdiff_t>(i),
                        f.input.begin() + static_cast<std::ptrdiff_t>(j));
            ++stretches;
            end = i = j;
        }
        w.Var(stretches);
        bytes_.insert(bytes_.end(), runs.begin(), runs.end());
    }
    if (flags & kDraws) w.Var(f.outsideDraws);
    if (flags & kScreen) {
        w.Var(static_cast<uint64_t>(f.screenWidth));
        w.Var(static_cast<uint64_t>(f.screenHeight));
        w.Var(static_cast<uint64_t>(f.quality));
    }
    // outsideDraws is left out on purpose of the copy, since the comparison above does not use the
    // old count.
    last_.seconds = f.seconds;
    last_.input = f.input;
    last_.screenWidth = f.screenWidth;
    last_.screenHeight = f.screenHeight;
    last_.quality = f.quality;
    haveLast_ = true;
}

void Writer::AddChecksum(uint64_t hash) {
    engine::ByteWriter w(bytes_);
    // Read ties a checksum to the last frame it has seen, so frames still waiting in run_ must be
    // written first.
    FlushRun();
    w.Byte(kChecksumRecord);
    w.U64(hash);
}

// Leaves the writer as it is: the waiting run goes into the copy and not into bytes_, so recording
// can go on afterwards. The caller's frame count is replaced by the writer's own.
std::vector<unsigned char> Writer::Finish(const Summary& summary) const {
    std::vector<unsigned char> out = head_;
    engine::ByteWriter w(out);
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    for (int run = run_; run > 0; run -= kLongestRun)
        w.Byte(kRunBase + static_cast<unsigned>((run > kLongestRun ? kLongestRun : run) - 1));
    Summary s = summary;
    s.frames = frames_;
    unsigned char trailer[kTrailerSize];
    PutTrailer(trailer, s);
    out.insert(out.end(), trailer, trailer + kTrailerSize);
    return out;
}

// Writes the same bytes as Finish, piece by piece from memory that already exists, so head_ and
// bytes_ must be whole when it is called. The outcome stays None. False means that a write failed
// and the file may hold only part of the run.
bool Writer::WriteCrashCopy(int fd, int score) const noexcept {
    if (!WriteAll(fd, head_.data(), head_.size()) || !WriteAll(fd, bytes_.data(), bytes_.size())) return false;
    for (int run = run_; run > 0; run -= kLongestRun) {
        const unsigned char b =
            static_cast<unsigned char>(kRunBase + static_cast<unsigned>((run > kLongestRun ? kLongestRun : run) - 1));
        if (!WriteAll(fd, &b, 1)) return false;
    }
    Summary s;
    s.ending = Ending::Crash;
    s.frames = frames_;
    s.score = score;
    unsigned char trailer[kTrailerSize];
    PutTrailer(trailer, s);
    return WriteAll(fd, trailer, kTrailerSize);
}

// Returns either a full replay or an error text: the replay is moved into the result only after
// the closing record has been checked, so a damaged file yields no partial run.
ReadResult Read(const std::vector<unsigned char>& bytes, const std::string& name) {
    ReadResult result;
    const auto fail = [&](std::string why) {
        result.error = name + " " + why;
        return result;
    };
    if (bytes.size() < sizeof kMagic + 1 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("is not a Skyrail replay");
    if (bytes[sizeof kMagic] != kFormat)
        return fail("is a replay of another format (" + std::to_string(bytes[sizeof kMagic]) +
                    ") than this build reads (" + std::to_string(kFormat) + ")");
    Reader r(bytes.data() + sizeof kMagic + 1, bytes.size() - sizeof kMagic - 1);
    const uint64_t headerSize = r.Var();
    // The length from the file is compared with the bytes left before it is narrowed to size_t and
    // used.
    const unsigned char* headerData = r.Ok() && headerSize <= r.Left() ? r.Take(static_cast<size_t>(headerSize)) : nullptr;
    if (!headerData || r.Left() < 4) return fail("is cut short: its header is incomplete");
    if (r.U32() != Crc32(headerData, static_cast<size_t>(headerSize)))
        return fail("is damaged: its header does not match its checksum");
    Replay replay;
    // The header gets a reader of its own, bounded by its stated size, so a field that reads too
    // far fails instead of eating into the frame records.
    Reader hr(headerData, static_cast<size_t>(headerSize));
    if (!ReadHeader(hr, replay.header)) return fail("is damaged: its header cannot be read");

    // Carried from record to record: a frame record overwrites what its flags name, and the rest
    // stays from the frame before.
    Frame current;
    bool haveFrame = false;
    const auto where = [&] { return std::to_string(replay.frames.size()); };
    for (;;) {
        if (r.Left() == 0) return fail("is cut short: it ends after frame " + where() + " without its closing record");
        const unsigned tag = r.Byte();
        if (tag >= kRunBase) {
            if (!haveFrame) return fail("is damaged: it repeats a frame before the first");
            const unsigned n = tag - kRunBase + 1;
            // Repeated frames had no outside draws, or the writer would not have put them in a
            // run. The count of the last full frame must not be copied along.
            current.outsideDraws = 0;
            for (unsigned i = 0; i < n; ++i) replay.frames.push_back(current);
            replay.inputOffsets.resize(replay.frames.size(), -1);
            continue;
        }
        if (tag == kChecksumRecord) {
            if (replay.frames.empty()) return fail("is damaged: a checksum comes before the first frame");
            const uint64_t hash = r.U64();
            if (!r.Ok()) return fail("is cut short: it ends after frame " + where() + " without its closing record");
            // The checksum belongs to the newest frame, counted from 0: after 60 frames it is
            // stored for frame 59.
            replay.checksums.push_back({static_cast<int>(replay.frames.size()) - 1, hash});
            continue;
        }
        if (tag == kEndRecord) {
            // The tag has been read, so exactly 14 bytes must remain. That also proves that the
            // last 15 bytes of the file, which ParseTrailer gets below, begin at this tag.
            if (r.Left() != kTrailerSize - 1) {
                if (r.Left() < kTrailerSize - 1)
                    return fail("is cut short: it ends after frame " + where() + " without its closing record");
                return fail("is damaged: bytes follow its closing record");
            }
            const std::optional<Summary> s = ParseTrailer(bytes.data() + bytes.size() - kTrailerSize);
            if (!s) return fail("is damaged: its closing record cannot be read");
            if (static_cast<size_t>(s->frames) != replay.frames.size())
                return fail("is damaged: it holds " + where() + " frames where its closing record counts " +
                            std::to_string(s->frames));
            replay.summary = *s;
            result.replay = std::move(replay);
            return result;
        }
        if (tag == 0 || tag > (kSeconds | kInput | kDraws | kScreen))
            return fail("is damaged at frame " + where() + ": a record of unknown kind");
        if (!haveFrame && (tag & (kSeconds | kInput | kScreen)) != (kSeconds | kInput | kScreen))
            return fail("is damaged: its first frame is incomplete");
        if (tag & kSeconds) current.seconds = r.Float();
        long long inputAt = -1;
        if (tag & kInput) {
            const uint64_t size = r.Var();
            const uint64_t stretches = r.Var();
            if (size > 1 << 16 || stretches > size) return fail("is damaged at frame " + where() + ": bad input record");
            // A shorter input loses its tail and a longer one gains zeros, the same rule by which
            // the writer compared the bytes.
            current.input.resize(static_cast<size_t>(size), 0);
            uint64_t at = 0;
            for (uint64_t i = 0; i < stretches && r.Ok(); ++i) {
                at += r.Var();
                const uint64_t n = r.Var();
                if (at + n > size) return fail("is damaged at frame " + where() + ": bad input record");
                // Noted before Take moves the reader on. The reader starts behind the magic and
                // the format byte, so those 9 bytes are added to get a position in the whole file.
                if (inputAt < 0 && n > 0) inputAt = static_cast<long long>(sizeof kMagic + 1 + r.At());
                const unsigned char* p = r.Take(static_cast<size_t>(n));
                if (!p) break;
                std::memcpy(current.input.data() + at, p, static_cast<size_t>(n));
                at += n;
            }
        }
        current.outsideDraws = (tag & kDraws) ? static_cast<uint32_t>(r.Var()) : 0u;
        if (tag & kScreen) {
            current.screenWidth = static_cast<int>(r.Var() & 0xFFFF);
            current.screenHeight = static_cast<int>(r.Var() & 0xFFFF);
            current.quality = static_cast<int>(r.Var() & 0x7);
        }
        // One check covers all reads of this record and comes before the push, so a frame cut off
        // in the middle is not added.
        if (!r.Ok()) return fail("is cut short: it ends after frame " + where() + " without its closing record");
        haveFrame = true;
        replay.frames.push_back(current);
        replay.inputOffsets.push_back(inputAt);
    }
}

namespace {
bool Slurp(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    std::error_code ec;
    // Asked first because opening a folder for reading can succeed on POSIX systems, with the
    // failure showing only at the first read.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a replay file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}
}  // namespace

ReadResult ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!Slurp(path, bytes, error)) {
        ReadResult r;
        r.error = "the replay " + path + " " + error;
        return r;
    }
    return Read(bytes, "the replay " + path);
}

// Opens the file at its end, so the position is its size, then reads the first 8 and the last 15
// bytes. Header, checksum and frames go unchecked, so a summary does not promise that Read will
// accept the file.
std::optional<Summary> ReadSummary(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    // With at least 23 bytes, the start mark and the closing record cannot overlap.
    if (size < static_cast<std::streamoff>(kTrailerSize + sizeof kMagic)) return std::nullopt;
    unsigned char head[sizeof kMagic];
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in || std::memcmp(head, kMagic, sizeof kMagic) != 0) return std::nullopt;
    unsigned char trailer[kTrailerSize];
    in.seekg(size - static_cast<std::streamoff>(kTrailerSize));
    in.read(reinterpret_cast<char*>(trailer), kTrailerSize);
    if (!in) return std::nullopt;
    return ParseTrailer(trailer);
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error) {
    // The temporary file stands beside the target, so the rename stays within one file system,
    // where it can replace the old file in one step.
    const std::string temporary = path + ".part";
    {
        // The stream lives in its own block so that it is closed before the rename. The check
        // after flush catches a failed open as well as a failed write, and the old file at path is
        // then untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temporary;
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is made before the cleanup, because remove puts its own result into ec.
        if (error) *error = "cannot write " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace app::replay
