/*
 * Decodes the video stream picture by picture and maps presentation times to picture numbers. Open
 * prepares demuxer and decoder, adopts a stored table or scans the stream for one, and rewinds;
 * then DecodeNext delivers successive pictures and SeekTo restarts decoding at the key picture of
 * a table entry. m_state owns the library objects and doubles as the open flag, m_table is ordered
 * by time, and m_next numbers a picture whose time matches no entry. Open, the scan and DecodeNext
 * set the shared deadline before they read.
 */
#include "plugins/RVMpeg2/MpegVideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace rvmpeg2 {

namespace {

using namespace platform::ffmpeg;

constexpr AVRational kTicks{1, 90000};
// The scan for the frame table reads the whole stream: long films take a
// while, a hostile file is given up on.
constexpr auto kScanTime = std::chrono::seconds(120);
constexpr auto kPictureTime = std::chrono::seconds(10);
constexpr int kMostPacketsPerPicture = 20000;

}  // namespace

// On the heap, so the deadline passed to the input by reference keeps its address when Open moves
// the state into m_state. Members are destroyed in reverse order, which puts the input's end
// before the deadline's.
struct MpegVideoDecoder::State {
  Deadline deadline{};
  MpegInput input;
  CodecContext codec;
  Packet packet;
  Frame frame;
  int stream = -1;
  AVRational timeBase{1, 90000};
  int64_t size = 0;
  bool draining = false;

  AVFormatContext* Input() const { return input.Get(); }
  // With a time base of 1/25, time 3 becomes 10800 ticks. A missing time becomes INT64_MIN, the
  // mark the frame table uses.
  int64_t Ticks(int64_t time) const {
    return time == AV_NOPTS_VALUE ? INT64_MIN : platform::ffmpeg::Api().av_rescale_q(time, timeBase, kTicks);
  }
};

MpegVideoDecoder::MpegVideoDecoder() = default;

MpegVideoDecoder::~MpegVideoDecoder() { Close(); }

bool MpegVideoDecoder::IsOpen() const { return m_state != nullptr; }

void MpegVideoDecoder::Close() {
  m_state.reset();
  m_facts = {};
  m_table.clear();
  m_next = 0;
  m_decoded = 0;
  m_seeks = 0;
}

bool MpegVideoDecoder::Open(MpegFileSet& files, const std::vector<FrameEntry>& stored) {
  Close();
  // Held locally until the checks have passed, so an early return frees it and leaves the decoder
  // closed.
  auto state = std::make_unique<State>();
  state->deadline.end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  state->size = files.Size();
  AVFormatContext* input = state->input.Open(files, state->deadline);
  if (!input) return false;
  const AVCodec* decoder = nullptr;
  state->stream = platform::ffmpeg::Api().av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (state->stream < 0 || !decoder) return false;
  AVStream* stream = input->streams[state->stream];
  const AVCodecParameters* parameters = stream->codecpar;
  if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kLargestSide ||
      parameters->height > kLargestSide)
    return false;
  state->codec = OpenSingleThreadDecoder(parameters, decoder);
  if (!state->codec) return false;
  state->packet.reset(platform::ffmpeg::Api().av_packet_alloc());
  state->frame.reset(platform::ffmpeg::Api().av_frame_alloc());
  if (!state->packet || !state->frame) return false;
  for (unsigned i = 0; i < input->nb_streams; ++i)
    if (static_cast<int>(i) != state->stream) input->streams[i]->discard = AVDISCARD_ALL;
  // An unusable time base would break the rescaling in Ticks, so 90 kHz is assumed instead.
  state->timeBase = stream->time_base.num > 0 && stream->time_base.den > 0 ? stream->time_base : kTicks;

  VideoFacts facts;
  facts.width = parameters->width;
  facts.height = parameters->height;
  const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  // A rate of 0 means unknown, and rates above 240 are treated so too; the table code then reckons
  // with 25.
  facts.frameRate = rate.num > 0 && rate.den > 0 && av_q2d(rate) <= 240 ? av_q2d(rate) : 0;
  facts.mpeg2 = parameters->codec_id == AV_CODEC_ID_MPEG2VIDEO;
  facts.progressive = parameters->field_order == AV_FIELD_PROGRESSIVE || parameters->field_order == AV_FIELD_UNKNOWN;
  facts.topFieldFirst = parameters->field_order == AV_FIELD_TT || parameters->field_order == AV_FIELD_TB;
  if (parameters->sample_aspect_ratio.num > 0 && parameters->sample_aspect_ratio.den > 0)
    facts.sampleAspect = av_q2d(parameters->sample_aspect_ratio);
  // Both must be in place before the next step: UseStored reads the stream's size from m_state,
  // and BuildTable reads packets through it and takes the frame rate from m_facts.
  m_facts = facts;
  m_state = std::move(state);
  if (!UseStored(stored) && !BuildTable()) {
    Close();
    return false;
  }
  // The table has a first entry here, since UseStored refuses an empty table and BuildTable fails
  // without pictures.
  m_facts.origin = m_table.front().time;
  // Back to the first byte for the first picture.
  if (platform::ffmpeg::Api().av_seek_frame(m_state->Input(), -1, 0, AVSEEK_FLAG_BYTE) < 0) {
    Close();
    return false;
  }
  platform::ffmpeg::Api().avcodec_flush_buffers(m_state->codec.get());
  m_next = 0;
  return true;
}

bool MpegVideoDecoder::UseStored(const std::vector<FrameEntry>& stored) {
  if (stored.empty()) return false;
  for (size_t i = 0; i < stored.size(); ++i) {
    const FrameEntry& e = stored[i];
    // SeekTo subtracts the distance from the index, so entry 5 with distance 6 would start at -1.
    // Times may repeat but not fall, because IndexOfTime searches by halving.
    if (e.keyPosition < 0 || e.keyPosition >= m_state->size || e.keyDistance > i ||
        (i > 0 && e.time < stored[i - 1].time))
      return false;
  }
  m_table = stored;
  return true;
}

bool MpegVideoDecoder::BuildTable() {
  struct Raw {
    int64_t time;
    int64_t position;
    bool key;
  };
  State& s = *m_state;
  s.deadline.end = std::chrono::steady_clock::now() + kScanTime;
  std::vector<Raw> raw;
  while (true) {
    const int read = platform::ffmpeg::Api().av_read_frame(s.Input(), s.packet.get());
    // An interrupted read discards the scan, while the end of the data or another read error keeps
    // what was gathered so far.
    if (read == AVERROR_EXIT) return false;
    if (read < 0) break;
    if (s.packet->stream_index == s.stream) {
      if (raw.size() >= kMostEntries) return false;
      const int64_t time = s.packet->pts != AV_NOPTS_VALUE ? s.packet->pts : s.packet->dts;
      raw.push_back({s.Ticks(time), s.packet->pos, (s.packet->flags & AV_PKT_FLAG_KEY) != 0});
    }
    platform::ffmpeg::Api().av_packet_unref(s.packet.get());
  }
  if (raw.empty()) return false;
  // Pictures the stream gave no time follow the one before by a picture.
  const double rate = m_facts.frameRate > 0 ? m_facts.frameRate : 25.0;
  // At 25 pictures a second this is 3600 ticks. Gaps are filled in decoding order, so the picture
  // before already has a time when it is needed.
  const int64_t step = static_cast<int64_t>(90000 / rate);
  for (size_t i = 0; i < raw.size(); ++i)
    if (raw[i].time == INT64_MIN) raw[i].time = i == 0 ? 0 : raw[i - 1].time + step;
  // The key picture decoding starts at, for each picture in decoding order.
  std::vector<size_t> keyOf(raw.size());
  size_t key = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    // A key picture without a known byte position cannot be a seek target, so the previous key
    // stays in force. Pictures ahead of the first usable key fall back to picture 0.
    if (raw[i].key && raw[i].position >= 0) key = i;
    keyOf[i] = key;
  }
  std::vector<size_t> order(raw.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The stable sort leaves pictures of equal time in decoding order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return raw[a].time < raw[b].time; });
  std::vector<size_t> shownAt(raw.size());
  for (size_t i = 0; i < order.size(); ++i) shownAt[order[i]] = i;
  m_table.resize(raw.size());
  for (size_t shown = 0; shown < order.size(); ++shown) {
    const size_t picture = order[shown];
    // Take the times 0 3 1 2 6 4 5 in decoding order, with keys at times 0 and 6. The picture of
    // time 4 first gets key 4, whose time 6 is later, so k becomes keyOf[3] = 0 and the distance
    // is 4 - 0 = 4.
    size_t k = keyOf[picture];
    // A picture shown before its key picture (it refers to the group
    // before) needs decoding from the key picture before that.
    if (raw[k].time > raw[picture].time && k > 0) k = keyOf[k - 1];
    FrameEntry& e = m_table[shown];
    e.time = raw[picture].time;
    e.keyPosition = std::max<int64_t>(raw[k].position, 0);
    // The distance is 0 where the key picture is itself shown later, as happens when no earlier
    // key exists.
    e.keyDistance = shownAt[k] <= shown ? static_cast<uint32_t>(shown - shownAt[k]) : 0;
    e.flags = raw[picture].key ? FrameEntry::kKey : 0;
    e.decodeIndex = static_cast<uint32_t>(picture);
  }
  return true;
}

// Finds the entry nearest to a time, at most half a picture away, or gives -1. The search yields
// the first entry not earlier than the time, so that one and its predecessor are compared. At 25
// pictures a second the limit is 1800 ticks: with entries at 0 and 3600, time 3000 is 600 from the
// second and gives 1. On a tie the earlier entry wins.
int64_t MpegVideoDecoder::IndexOfTime(int64_t ticks) const {
  if (ticks == INT64_MIN || m_table.empty()) return -1;
  const auto at = std::lower_bound(m_table.begin(), m_table.end(), ticks,
                                   [](const FrameEntry& e, int64_t t) { return e.time < t; });
  const double rate = m_facts.frameRate > 0 ? m_facts.frameRate : 25.0;
  const int64_t half = static_cast<int64_t>(45000 / rate);
  int64_t best = -1, distance = INT64_MAX;
  for (auto it = at == m_table.begin() ? at : at - 1; it != m_table.end() && it <= at; ++it) {
    const int64_t d = it->time > ticks ? it->time - ticks : ticks - it->time;
    if (d < distance) {
      distance = d;
      best = it - m_table.begin();
    }
  }
  return distance <= half ? best : -1;
}

// The frame belongs to this object and is overwritten by the next call. Null means the end, an
// error, the deadline or too many packets.
const AVFrame* MpegVideoDecoder::DecodeNext(int64_t* index) {
  if (!m_state) return nullptr;
  State& s = *m_state;
  s.deadline.end = std::chrono::steady_clock::now() + kPictureTime;
  for (int packets = 0; packets <= kMostPacketsPerPicture; ++packets) {
    // The decoder is asked before more data is read, since it may still hold finished pictures;
    // EAGAIN is its request for another packet.
    const int received = platform::ffmpeg::Api().avcodec_receive_frame(s.codec.get(), s.frame.get());
    if (received == 0) {
      const int64_t found = IndexOfTime(s.Ticks(s.frame->best_effort_timestamp));
      const int64_t place = found >= 0 ? found : m_next;
      m_next = place + 1;
      ++m_decoded;
      if (index) *index = place;
      return s.frame.get();
    }
    if (received != AVERROR(EAGAIN)) return nullptr;
    const int read = platform::ffmpeg::Api().av_read_frame(s.Input(), s.packet.get());
    if (read < 0) {
      if (read == AVERROR_EXIT || s.draining) return nullptr;
      // The null packet makes the decoder give up the pictures it held back for reordering. The
      // flag keeps it from being sent twice.
      s.draining = true;
      platform::ffmpeg::Api().avcodec_send_packet(s.codec.get(), nullptr);
      continue;
    }
    // A damaged packet is skipped; the decoder goes on with the next.
    if (s.packet->stream_index == s.stream) platform::ffmpeg::Api().avcodec_send_packet(s.codec.get(), s.packet.get());
    platform::ffmpeg::Api().av_packet_unref(s.packet.get());
  }
  return nullptr;
}

int64_t MpegVideoDecoder::TicksOf(const AVFrame* frame) const {
  return m_state && frame ? m_state->Ticks(frame->best_effort_timestamp) : INT64_MIN;
}

// Places the stream at the key picture, not at the picture asked for: the caller decodes on until
// DecodeNext reports that index. A failed seek leaves m_next unchanged.
bool MpegVideoDecoder::SeekTo(int64_t index) {
  if (!m_state || index < 0 || index >= FrameCount()) return false;
  State& s = *m_state;
  const FrameEntry& e = m_table[static_cast<size_t>(index)];
  if (platform::ffmpeg::Api().av_seek_frame(s.Input(), -1, e.keyPosition, AVSEEK_FLAG_BYTE) < 0) return false;
  // Drops pictures from the old place and ends draining; without it a decoder that had reached the
  // end would accept no more packets.
  platform::ffmpeg::Api().avcodec_flush_buffers(s.codec.get());
  s.draining = false;
  // The key picture's own number: index 4 with distance 4 gives 0.
  m_next = index - e.keyDistance;
  ++m_seeks;
  return true;
}

}  // namespace rvmpeg2
