/*
 * Writes a 44-byte RIFF header and then the samples, all numbers low byte first through put16 and
 * put32.
 */
#include "support/WaveFiles.h"

namespace wave_files {

namespace {

void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

Bytes make(const Format& format, unsigned frames, std::int16_t level) {
    const unsigned frame = 2 * format.channels;
    Bytes out{'R', 'I', 'F', 'F'};
    // The size leaves out the first 8 bytes: 10 stereo frames give 36 + 10 * 4 = 76 in a file of
    // 84.
    put32(out, 36 + frames * frame);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, format.tag);
    put16(out, format.channels);
    put32(out, format.rate);
    put32(out, format.rate * frame);
    put16(out, frame);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, frames * frame);
    out.reserve(out.size() + std::size_t(frames) * frame);
    // Every sample is equal, so interleaving the channels needs no inner loop.
    for (unsigned i = 0; i < frames * format.channels; ++i) put16(out, static_cast<std::uint16_t>(level));
    return out;
}

}  // namespace wave_files
