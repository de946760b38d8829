// Decoding with FFmpeg: the container read by libavformat, the pictures
// decoded by libavcodec on this thread, converted to RGBA by libswscale.
#include "engine/video/video_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

std::string AvReason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg's own messages go to the debug log instead of the terminal; our
// lines say what failed and what happens instead.
void AvLogToDebug(void* avcl, int level, const char* fmt, va_list args) {
  if (level > AV_LOG_WARNING || log::GetLevel() > log::Level::Debug) return;
  char line[512];
  int prefix = 1;
  av_log_format_line2(avcl, level, fmt, args, line, sizeof line, &prefix);
  size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
  if (n > 0) log::Debug("Video", "ffmpeg: {}", line);
}

void RouteAvLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_callback(AvLogToDebug); });
}

// Consecutive packets the decoder refuses before the clip gives up.
constexpr int kMaxBrokenPackets = 8;

}  // namespace

struct VideoClip::Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* ahead = nullptr;  // the next frame, decoded
  AVFrame* shown = nullptr;  // the frame on show, kept for its conversion
  AVFrame* rgba = nullptr;   // its RGBA conversion
  int stream = -1;
  AVRational timeBase{1, 1};
  double frameSeconds = 1.0 / 30;
  int64_t startStamp = AV_NOPTS_VALUE;  // the first frame's time stamp
  bool aheadValid = false;
  double aheadTime = 0;
  int64_t decoded = 0;  // frames decoded since the start, for missing stamps
  bool draining = false;
  bool done = false;
  std::string fault;  // why decoding stopped early; empty at a clean end

  ~Decoder() {
    sws_freeContext(sws);
    av_frame_free(&ahead);
    av_frame_free(&shown);
    av_frame_free(&rgba);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  double TimeOf(const AVFrame* f) {
    int64_t stamp = f->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) return double(decoded) * frameSeconds;
    if (startStamp == AV_NOPTS_VALUE) startStamp = stamp;
    return double(stamp - startStamp) * av_q2d(timeBase);
  }

  // Decodes the frame after the one on show into `ahead`; false at the end
  // of the stream or at a fault (then `fault` says which).
  bool DecodeNext(double shownTime, bool haveShown) {
    aheadValid = false;
    int broken = 0;
    while (!done) {
      int r = avcodec_receive_frame(codec, ahead);
      if (r == 0) {
        double t = TimeOf(ahead);
        // Time stamps that do not move on are replaced by the frame rate's.
        if (haveShown && t <= shownTime) t = shownTime + frameSeconds;
        aheadTime = t;
        aheadValid = true;
        ++decoded;
        return true;
      }
      if (r == AVERROR_EOF) {
        done = true;
        break;
      }
      if (r != AVERROR(EAGAIN)) {
        fault = AvReason(r);
        done = true;
        break;
      }
      if (draining) {
        done = true;
        break;
      }
      r = av_read_frame(format, packet);
      if (r < 0) {
        // The end of the file (or of what is left of it): the decoder gives
        // out the frames it still holds.
        if (r != AVERROR_EOF) fault = AvReason(r);
        draining = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index != stream) {
        av_packet_unref(packet);
        continue;
      }
      r = avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      if (r < 0 && r != AVERROR(EAGAIN)) {
        // A damaged packet is skipped; a run of them ends the clip.
        fault = AvReason(r);
        if (++broken >= kMaxBrokenPackets) {
          done = true;
          break;
        }
      } else {
        broken = 0;
      }
    }
    return false;
  }
};

VideoClip::VideoClip() : decoder_(std::make_unique<Decoder>()) {}
VideoClip::~VideoClip() = default;

std::unique_ptr<VideoClip> VideoClip::Open(const std::string& path, std::string* why) {
  RouteAvLog();
  std::unique_ptr<VideoClip> clip(new VideoClip());
  clip->path_ = path;
  Decoder& d = *clip->decoder_;
  auto fail = [&](std::string reason) -> std::unique_ptr<VideoClip> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (int r = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr); r < 0)
    return fail("it cannot be opened: " + AvReason(r));
  if (int r = avformat_find_stream_info(d.format, nullptr); r < 0)
    return fail("its streams cannot be read: " + AvReason(r));
  const AVCodec* codec = nullptr;
  d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d.stream == AVERROR_DECODER_NOT_FOUND) return fail("its video is in a format this build cannot decode");
  if (d.stream < 0 || !codec) return fail("it holds no video");
  AVStream* st = d.format->streams[d.stream];
  d.timeBase = st->time_base;
  d.codec = avcodec_alloc_context3(codec);
  if (!d.codec || avcodec_parameters_to_context(d.codec, st->codecpar) < 0)
    return fail("its video's settings cannot be read");
  // Decoding stays on the calling thread.
  d.codec->thread_count = 1;
  if (int r = avcodec_open2(d.codec, codec, nullptr); r < 0) return fail("its decoder cannot start: " + AvReason(r));
  d.packet = av_packet_alloc();
  d.ahead = av_frame_alloc();
  d.shown = av_frame_alloc();
  if (!d.packet || !d.ahead || !d.shown) return fail("out of memory");

  AVRational rate = av_guess_frame_rate(d.format, st, nullptr);
  if (rate.num > 0 && rate.den > 0) clip->frameRate_ = av_q2d(rate);
  d.frameSeconds = 1.0 / clip->frameRate_;
  if (st->duration != AV_NOPTS_VALUE)
    clip->length_ = double(st->duration) * av_q2d(st->time_base);
  else if (d.format->duration != AV_NOPTS_VALUE)
    clip->length_ = double(d.format->duration) / AV_TIME_BASE;

  if (!d.DecodeNext(0, false))
    return fail(d.fault.empty() ? "it holds no frame" : "its first frame does not decode: " + d.fault);
  clip->width_ = d.ahead->width > 0 ? d.ahead->width : d.codec->width;
  clip->height_ = d.ahead->height > 0 ? d.ahead->height : d.codec->height;
  if (clip->width_ <= 0 || clip->height_ <= 0) return fail("its pictures have no size");
  clip->texture_ = std::make_shared<Texture>(clip->width_, clip->height_, "video:" + path);
  if (!clip->AdvanceTo(d.aheadTime)) return fail("its first frame cannot be converted");
  return clip;
}

double VideoClip::FrameEnd() const {
  return decoder_->aheadValid ? decoder_->aheadTime : shownTime_ + decoder_->frameSeconds;
}

bool VideoClip::HasNextFrame() const { return decoder_->aheadValid; }

bool VideoClip::NextFrame() { return decoder_->aheadValid && AdvanceTo(decoder_->aheadTime); }

bool VideoClip::AdvanceTo(double seconds) {
  Decoder& d = *decoder_;
  bool moved = false;
  while (d.aheadValid && d.aheadTime <= seconds + 1e-9) {
    av_frame_unref(d.shown);
    av_frame_move_ref(d.shown, d.ahead);
    shownTime_ = d.aheadTime;
    ++index_;
    moved = true;
    if (!d.DecodeNext(shownTime_, true) && !d.fault.empty())
      log::Warn("Video", "'{}' does not decode past frame {} ({}); it ends there", path_, index_, d.fault);
  }
  return moved && Show();
}

bool VideoClip::Show() {
  Decoder& d = *decoder_;
  const AVFrame* f = d.shown;
  d.sws = sws_getCachedContext(d.sws, f->width, f->height, AVPixelFormat(f->format), width_, height_, AV_PIX_FMT_RGBA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.sws) {
    log::Warn("Video", "'{}': frame {} cannot be converted to RGBA; the last picture stays", path_, index_);
    return false;
  }
  // libswscale writes whole blocks of pixels and may run past the end of
  // a row: it draws into a padded picture of its own, copied row by row.
  if (!d.rgba) {
    d.rgba = av_frame_alloc();
    if (d.rgba) {
      d.rgba->format = AV_PIX_FMT_RGBA;
      d.rgba->width = width_;
      d.rgba->height = height_;
      if (av_frame_get_buffer(d.rgba, 64) < 0) av_frame_free(&d.rgba);
    }
    if (!d.rgba) {
      log::Warn("Video", "'{}': no memory for a {}x{} picture", path_, width_, height_);
      return false;
    }
  }
  sws_scale(d.sws, f->data, f->linesize, 0, f->height, d.rgba->data, d.rgba->linesize);
  std::vector<uint8_t>& px = texture_->MutablePixels();
  const size_t row = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(&px[row * size_t(y)], d.rgba->data[0] + size_t(y) * d.rgba->linesize[0], row);
  return true;
}

bool VideoClip::Rewind() {
  Decoder& d = *decoder_;
  AVStream* st = d.format->streams[d.stream];
  int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  int r = av_seek_frame(d.format, d.stream, start, AVSEEK_FLAG_BACKWARD);
  if (r < 0) {
    log::Warn("Video", "'{}' cannot go back to its start ({}); it stays at its last frame", path_, AvReason(r));
    return false;
  }
  avcodec_flush_buffers(d.codec);
  d.draining = d.done = false;
  d.fault.clear();
  d.decoded = 0;
  if (!d.DecodeNext(0, false)) {
    log::Warn("Video", "'{}' has no frame after going back to its start", path_);
    return false;
  }
  index_ = -1;
  shownTime_ = 0;
  return AdvanceTo(d.aheadTime);
}

}  // namespace engine
