/*
 * Turns a stereo mix into the bytes of an Ogg Vorbis or MP3 file without touching the disk. Both
 * public functions share encode, which lets libsndfile write through callbacks into a string in
 * memory. The Ogg path then makes a second pass over the finished bytes to clear what would differ
 * between bakes. Both channels must have the same length.
 */
#include "tools/bake/sound/Encode.h"

#include <ogg/ogg.h>
#include <sndfile.hh>

#include <algorithm>
#include <numeric>

namespace bake {

namespace {

constexpr double COMPRESSION = 0.45;  // from 0, the best sound, to 1, the smallest file

struct MemoryFile {
    static MemoryFile& of(void* file) { return *static_cast<MemoryFile*>(file); }
    static sf_count_t size(void* file) { return std::ssize(of(file).bytes); }
    static sf_count_t tell(void* file) { return of(file).position; }
    static sf_count_t read(void*, sf_count_t, void*) { return 0; }

    static sf_count_t seek(sf_count_t offset, int from, void* file) {
        return of(file).position = offset + (from == SEEK_CUR ? tell(file) : from == SEEK_END ? size(file) : 0);
    }

    // Overwrites from the current position and grows the string past its end, so the library can
    // seek back to fill in a header: 4 bytes written at 0 of a 100-byte file leave it 100 bytes
    // long.
    static sf_count_t write(const void* data, sf_count_t count, void* file) {
        of(file).bytes.replace(tell(file), count, static_cast<const char*>(data), count);
        of(file).position += count;
        return count;
    }

    std::string bytes;
    sf_count_t position = 0;
};

std::string encode(const Stereo& sound, int format) {
    constexpr size_t FRAMES_AT_ONCE = 4096;  // the Vorbis encoder keeps what it is handed on the stack
    MemoryFile memory;
    {
        // The handle lives in an inner block because its destructor finishes the file; the bytes
        // must not be returned before that.
        SF_VIRTUAL_IO io = {MemoryFile::size, MemoryFile::seek, MemoryFile::read, MemoryFile::write, MemoryFile::tell};
        SndfileHandle file(io, &memory, SFM_WRITE, format, static_cast<int>(sound.size()), SAMPLE_RATE);
        double compression = COMPRESSION;
        file.command(SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
        for (size_t start = 0; start < sound[0].size(); start += FRAMES_AT_ONCE) {
            Samples frames;
            for (size_t i = start; i < std::min(start + FRAMES_AT_ONCE, sound[0].size()); ++i) {
                frames.insert(frames.end(), {sound[0][i], sound[1][i]});
            }
            // Left and right alternate and are counted singly, so 4096 frames are 8192 items.
            if (file.write(frames.data(), std::ssize(frames)) != std::ssize(frames)) {
                throw std::runtime_error(std::string("a sound cannot be encoded: ") + file.strError());
            }
        }
    }
    return memory.bytes;
}

/// The encoder draws the stream's serial number at random, which would make every bake differ.
void clearSerialNumber(std::string& ogg) {
    constexpr size_t SERIAL_OFFSET = 14, SERIAL_SIZE = 4, SEGMENT_COUNT_OFFSET = 26;
    for (size_t at = 0; at < ogg.size();) {
        unsigned char* header = reinterpret_cast<unsigned char*>(&ogg[at]);
        unsigned char* segments = header + SEGMENT_COUNT_OFFSET + 1;
        unsigned char* body = segments + header[SEGMENT_COUNT_OFFSET];
        // A page is 27 fixed bytes, a table of segment sizes and a body as long as their sum.
        // Sizes of 255, 255 and 10 give a header of 30 bytes, a body of 520 and a next page 550
        // bytes on.
        ogg_page page = {header, body - header, body, std::accumulate(segments, body, 0L)};
        std::fill_n(header + SERIAL_OFFSET, SERIAL_SIZE, 0);
        // The checksum covers the serial number, so it is computed after the clearing.
        ogg_page_checksum_set(&page);
        at += page.header_len + page.body_len;
    }
}

}  // namespace

std::string encodeOgg(const Stereo& sound) {
    std::string bytes = encode(sound, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    clearSerialNumber(bytes);
    return bytes;
}

std::string encodeMp3(const Stereo& sound) { return encode(sound, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III); }

}  // namespace bake
