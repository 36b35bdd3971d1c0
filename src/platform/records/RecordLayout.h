#pragma once
// Declarative fixed-record codec. Every record type is declared once as a table of
// rows (offset, width, name, member) in file order; reading and writing walk the
// same table, so nothing else in the program knows an offset.
//
//   const RecordLayout<EraRecord>& EraRecord::Layout() {
//     static const RecordLayout<EraRecord> layout{100, {
//         {0, 2, "g", &EraRecord::g},
//         {2, 8, "PowerPlayPct", &EraRecord::PowerPlayPct},
//         ...}};
//     return layout;
//   }
//
// Element types: std::uint8_t (Byte), std::int16_t (Integer), std::int32_t (Long),
// float (Single), double (Double), std::int64_t (Currency, raw), FixedString<N>
// (String*N), RawBytes<N> (reserved), any record type with a Layout() (nested), and
// VbArray / VbArray2 of those. All numbers are little-endian.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <memory>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/records/FixedTypes.h"

namespace kvx {

template <class R>
class RecordLayout;

namespace detail {

template <class T>
concept HasLayout = requires { T::Layout(); };

inline void StoreLE(std::uint8_t* out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline std::uint64_t LoadLE(const std::uint8_t* in, int width) {
  std::uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return v;
}

}  // namespace detail

// How one element type is laid out on disk.
template <class T>
struct FieldCodec;

namespace detail {
// Whole numbers are stored in their own width, little-endian, two's complement.
template <class T>
struct IntegerCodec {
  static constexpr int Width = static_cast<int>(sizeof(T));
  static void Read(const std::uint8_t* in, T& v) { v = static_cast<T>(LoadLE(in, Width)); }
  static void Write(std::uint8_t* out, const T& v) {
    StoreLE(out, static_cast<std::make_unsigned_t<T>>(v), Width);
  }
};
}  // namespace detail

template <>
struct FieldCodec<std::uint8_t> : detail::IntegerCodec<std::uint8_t> {
  static constexpr const char* Kind = "Byte";
};
template <>
struct FieldCodec<std::int16_t> : detail::IntegerCodec<std::int16_t> {
  static constexpr const char* Kind = "Integer";
};
template <>
struct FieldCodec<std::int32_t> : detail::IntegerCodec<std::int32_t> {
  static constexpr const char* Kind = "Long";
};
template <>
struct FieldCodec<std::int64_t> : detail::IntegerCodec<std::int64_t> {
  static constexpr const char* Kind = "Currency";
};
template <>
struct FieldCodec<float> {
  static constexpr int Width = 4;
  static constexpr const char* Kind = "Single";
  static void Read(const std::uint8_t* in, float& v) {
    v = std::bit_cast<float>(static_cast<std::uint32_t>(detail::LoadLE(in, 4)));
  }
  static void Write(std::uint8_t* out, const float& v) {
    detail::StoreLE(out, std::bit_cast<std::uint32_t>(v), 4);
  }
};
template <>
struct FieldCodec<double> {
  static constexpr int Width = 8;
  static constexpr const char* Kind = "Double";
  static void Read(const std::uint8_t* in, double& v) {
    v = std::bit_cast<double>(detail::LoadLE(in, 8));
  }
  static void Write(std::uint8_t* out, const double& v) {
    detail::StoreLE(out, std::bit_cast<std::uint64_t>(v), 8);
  }
};
template <std::size_t N>
struct FieldCodec<FixedString<N>> {
  static constexpr int Width = static_cast<int>(N);
  static constexpr const char* Kind = "String";
  static void Read(const std::uint8_t* in, FixedString<N>& v) { std::memcpy(v.bytes.data(), in, N); }
  static void Write(std::uint8_t* out, const FixedString<N>& v) { std::memcpy(out, v.bytes.data(), N); }
};
template <std::size_t N>
struct FieldCodec<RawBytes<N>> {
  static constexpr int Width = static_cast<int>(N);
  static constexpr const char* Kind = "Bytes";
  static void Read(const std::uint8_t* in, RawBytes<N>& v) { std::memcpy(v.bytes.data(), in, N); }
  static void Write(std::uint8_t* out, const RawBytes<N>& v) { std::memcpy(out, v.bytes.data(), N); }
};
// A nested record (a statistics line inside a player) is laid out by its own table.
template <detail::HasLayout T>
struct FieldCodec<T> {
  static constexpr const char* Kind = "Record";
  static void Read(const std::uint8_t* in, T& v) {
    T::Layout().Read(std::span<const std::uint8_t>(in, static_cast<std::size_t>(T::Layout().Length())), v);
  }
  static void Write(std::uint8_t* out, const T& v) {
    T::Layout().Write(v, std::span<std::uint8_t>(out, static_cast<std::size_t>(T::Layout().Length())));
  }
};

namespace detail {
template <class T>
int ElementWidth() {
  if constexpr (HasLayout<T>) {
    return T::Layout().Length();
  } else {
    return FieldCodec<T>::Width;
  }
}
}  // namespace detail

// Arrays are their elements one after the other, the first index varying fastest
// (which is how VbArray2 keeps its items).
namespace detail {
template <class Array, class T>
struct ElementsCodec {
  static constexpr const char* Kind = FieldCodec<T>::Kind;
  static int WidthOf() { return ElementWidth<T>() * static_cast<int>(Array::Count); }
  // Numbers stored in the host's own order copy as one block: a player's arrays
  // hold thousands of them and every team load reads a whole roster.
  static constexpr bool kBlockCopy = std::endian::native == std::endian::little &&
                                     (std::is_integral_v<T> || std::is_floating_point_v<T>);
  static void Read(const std::uint8_t* in, Array& v) {
    if constexpr (kBlockCopy) {
      std::memcpy(v.items.data(), in, sizeof(T) * v.items.size());
      return;
    }
    const int w = ElementWidth<T>();
    for (auto& item : v.items) {
      FieldCodec<T>::Read(in, item);
      in += w;
    }
  }
  static void Write(std::uint8_t* out, const Array& v) {
    if constexpr (kBlockCopy) {
      std::memcpy(out, v.items.data(), sizeof(T) * v.items.size());
      return;
    }
    const int w = ElementWidth<T>();
    for (const auto& item : v.items) {
      FieldCodec<T>::Write(out, item);
      out += w;
    }
  }
};
}  // namespace detail

template <class T, int Lo, int Hi>
struct FieldCodec<VbArray<T, Lo, Hi>> : detail::ElementsCodec<VbArray<T, Lo, Hi>, T> {};
template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
struct FieldCodec<VbArray2<T, Lo1, Hi1, Lo2, Hi2>>
    : detail::ElementsCodec<VbArray2<T, Lo1, Hi1, Lo2, Hi2>, T> {};

namespace detail {
template <class M>
int MemberWidth() {
  if constexpr (requires { FieldCodec<M>::WidthOf(); }) {
    return FieldCodec<M>::WidthOf();
  } else {
    return ElementWidth<M>();
  }
}
template <class M>
void ReadMember(const std::uint8_t* in, void* member) {
  FieldCodec<M>::Read(in, *static_cast<M*>(member));
}
template <class M>
void WriteMember(std::uint8_t* out, const void* member) {
  FieldCodec<M>::Write(out, *static_cast<const M*>(member));
}

// The runs of a read plan are mostly 4 to 32 bytes, where a library call costs more
// than the copy: such a run is copied inline as two moves of its width class that
// overlap in the middle.
template <std::size_t W>
inline void MoveBytes(unsigned char* out, const std::uint8_t* in) {
  std::memcpy(out, in, W);
}
inline void CopyBytes(unsigned char* out, const std::uint8_t* in, std::size_t n) {
  // The most common class is tested first (a player's plan is mostly 6- and 7-byte
  // runs); a width below a class's floor wraps around and fails its test.
  if (n - 4 <= 4) {
    MoveBytes<4>(out, in);
    MoveBytes<4>(out + n - 4, in + n - 4);
  } else if (n - 9 <= 7) {
    MoveBytes<8>(out, in);
    MoveBytes<8>(out + n - 8, in + n - 8);
  } else if (n - 17 <= 15) {
    MoveBytes<16>(out, in);
    MoveBytes<16>(out + n - 16, in + n - 16);
  } else if (n > 32) {
    std::memcpy(out, in, n);
  } else if (n >= 2) {
    MoveBytes<2>(out, in);
    MoveBytes<2>(out + n - 2, in + n - 2);
  } else if (n == 1) {
    *out = *in;
  }
}

// A run of a copies-only plan moved as two moves of its width class W that overlap
// in the middle: one at the run's start and one at tail = width - W. A run longer
// than any class is one library copy of tail bytes.
struct RunMove {
  std::uint32_t disk = 0;
  std::uint32_t mem = 0;
  std::uint32_t tail = 0;
};
template <std::size_t W>
inline void MoveRuns(unsigned char* base, const std::uint8_t* in, const RunMove* run, const RunMove* end) {
  for (; run != end; ++run) {
    // Taken before the moves: a store through the record's bytes could otherwise
    // be one to the run itself, and each field would be loaded again.
    const RunMove r = *run;
    unsigned char* out = base + r.mem;
    const std::uint8_t* from = in + r.disk;
    MoveBytes<W>(out, from);
    MoveBytes<W>(out + r.tail, from + r.tail);
  }
}

// One step of a layout's read plan: width bytes of the image at disk copied to the
// record at mem, or (read set) a field whose image is not its memory. memWidth is
// how many bytes of the record a decoding step lands, where that is known.
struct ReadStep {
  int disk = 0;
  std::size_t mem = 0;
  int width = 0;
  void (*read)(const std::uint8_t*, void*) = nullptr;
  std::size_t memWidth = 0;
};

// True when the member's bytes in memory are exactly its bytes on disk: numbers on
// a little-endian host, fixed strings, reserved bytes, and arrays of those.
template <class M>
constexpr bool IsByteImage() {
  if constexpr (std::is_integral_v<M> || std::is_floating_point_v<M>) {
    return std::endian::native == std::endian::little && !std::is_same_v<M, bool>;
  } else if constexpr (requires { M::Width; sizeof(M::bytes); }) {
    return sizeof(M) == M::Width;  // FixedString<N>, RawBytes<N>
  } else if constexpr (requires { M::Count; M::items; }) {
    using T = typename decltype(M::items)::value_type;
    if constexpr (HasLayout<T>) {
      return false;
    } else {
      return IsByteImage<T>() && sizeof(T) == static_cast<std::size_t>(FieldCodec<T>::Width) &&
             sizeof(M::items) == sizeof(T) * M::Count;
    }
  } else {
    return false;
  }
}

template <class M>
void PlanMember(std::vector<ReadStep>& plan, int disk, std::size_t mem, int width, bool wholeFixed);
}  // namespace detail

// A run of a record's image that lies the same way in memory: width bytes of the
// image at disk are the record's bytes at mem.
struct ImageRun {
  int disk = 0;
  std::size_t mem = 0;
  int width = 0;
};

// A record type nested many times in one that is read by the thousand (a player's
// statistics lines) may list its image's runs once more as constants,
//   template <> struct FixedImageRuns<T> { static constexpr int kLength = ...;
//                                          static constexpr ImageRun kRuns[] = {...}; };
// so that the outer record reads it by moves whose offsets and widths the compiler
// knows. Its layout refuses to be built unless these are exactly the runs its own
// table gives, so the table stays the declaration.
template <class T>
struct FixedImageRuns;
template <class T>
concept HasFixedImage = requires {
  FixedImageRuns<T>::kLength;
  FixedImageRuns<T>::kRuns;
};

namespace detail {
// A run of known width: powers of two and long runs in one move, the rest as two
// moves of the power of two below that overlap in the middle.
template <std::size_t W>
inline void MoveRun(unsigned char* out, const std::uint8_t* in) {
  if constexpr (W > 32 || std::has_single_bit(W)) {
    std::memcpy(out, in, W);
  } else {
    constexpr std::size_t C = std::bit_floor(W);
    MoveBytes<C>(out, in);
    MoveBytes<C>(out + (W - C), in + (W - C));
  }
}
template <class T, std::size_t... I>
inline void ReadFixedRuns(const std::uint8_t* in, unsigned char* out, std::index_sequence<I...>) {
  constexpr const auto& runs = FixedImageRuns<T>::kRuns;
  (MoveRun<static_cast<std::size_t>(runs[I].width)>(out + runs[I].mem, in + runs[I].disk), ...);
}
// Count records of type T one after the other, on disk and in memory.
template <class T, std::size_t Count>
void ReadFixedImages(const std::uint8_t* in, void* out) {
  auto* record = static_cast<unsigned char*>(out);
  for (std::size_t i = 0; i < Count; ++i) {
    ReadFixedRuns<T>(in, record, std::make_index_sequence<std::size(FixedImageRuns<T>::kRuns)>{});
    in += FixedImageRuns<T>::kLength;
    record += sizeof(T);
  }
}
}  // namespace detail

// One row of a record's table.
template <class R>
struct Field {
  int offset = 0;
  int width = 0;
  const char* name = "";
  std::size_t memberOffset = 0;
  const char* kind = "";
  void (*read)(const std::uint8_t*, void*) = nullptr;
  void (*write)(std::uint8_t*, const void*) = nullptr;
  // Adds the field's steps to a read plan; with wholeFixed, a nested record with
  // fixed image runs (or an array of them) is one step of its own reader.
  void (*plan)(std::vector<detail::ReadStep>&, int, std::size_t, int, bool) = nullptr;

  template <class M>
  Field(int fieldOffset, int fieldWidth, const char* fieldName, M R::*member)
      : offset(fieldOffset),
        width(fieldWidth),
        name(fieldName),
        memberOffset(OffsetOf(member)),
        kind(FieldCodec<M>::Kind),
        read(&detail::ReadMember<M>),
        write(&detail::WriteMember<M>),
        plan(&detail::PlanMember<M>) {
    if (detail::MemberWidth<M>() != fieldWidth) {
      throw std::logic_error(std::string("record field width does not match its type: ") + fieldName);
    }
  }

 private:
  template <class M>
  static std::size_t OffsetOf(M R::*member) {
    const R probe{};
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                    reinterpret_cast<const char*>(&probe));
  }
};

template <class R>
class RecordLayout {
 public:
  RecordLayout(int length, std::initializer_list<Field<R>> fields) : length_(length), fields_(fields) {
    for (const auto& f : fields_) {
      if (f.offset < 0 || f.offset + f.width > length_) {
        throw std::logic_error(std::string("record field outside the record: ") + f.name);
      }
    }
    // The read plan: nested records flattened into their fields, and runs that lie
    // the same way on disk and in memory merged into one copy. Reading a roster
    // decodes thousands of fields per team.
    plan_ = MergedPlan(false);
    copiesOnly_ = std::none_of(plan_.begin(), plan_.end(), [](const detail::ReadStep& s) { return s.read != nullptr; });
    if constexpr (HasFixedImage<R>) {
      const auto& runs = FixedImageRuns<R>::kRuns;
      const bool same = FixedImageRuns<R>::kLength == length_ && plan_.size() == std::size(runs) &&
                        std::equal(plan_.begin(), plan_.end(), std::begin(runs),
                                   [](const detail::ReadStep& s, const ImageRun& r) {
                                     return !s.read && s.disk == r.disk && s.mem == r.mem && s.width == r.width;
                                   });
      if (!same) throw std::logic_error("fixed image runs differ from the record table");
    }
    // Nested records with fixed image runs are read by their own moves, one step each.
    GroupRunsByWidth(MergedPlan(true));
  }

  int Length() const { return length_; }
  const std::vector<Field<R>>& Fields() const { return fields_; }

  // Reads a record from its disk image; a short image reads as if padded with zero bytes.
  void Read(std::span<const std::uint8_t> image, R& record) const {
    if (static_cast<int>(image.size()) < length_) {
      std::vector<std::uint8_t> padded(static_cast<std::size_t>(length_), 0);
      if (!image.empty()) std::memcpy(padded.data(), image.data(), image.size());  // an empty image has no data
      Read(std::span<const std::uint8_t>(padded), record);
      return;
    }
    auto* base = reinterpret_cast<unsigned char*>(&record);
    const std::uint8_t* in = image.data();
    if (grouped_) {
      // Each class's runs in one loop of fixed-width moves, with no test of a run's
      // width: a player's plan is some fifty runs of a few bytes each.
      const detail::RunMove* run = runs_.data();
      const std::array<std::size_t, 5> ends = classEnds_;
      detail::MoveRuns<1>(base, in, run, run + ends[0]);
      detail::MoveRuns<2>(base, in, run + ends[0], run + ends[1]);
      detail::MoveRuns<4>(base, in, run + ends[1], run + ends[2]);
      detail::MoveRuns<8>(base, in, run + ends[2], run + ends[3]);
      detail::MoveRuns<16>(base, in, run + ends[3], run + ends[4]);
      for (const auto *r = run + ends[4], *end = run + runs_.size(); r != end; ++r) {
        const detail::RunMove longRun = *r;
        std::memcpy(base + longRun.mem, in + longRun.disk, longRun.tail);
      }
      for (const detail::ReadStep& s : calls_) s.read(in + s.disk, base + s.mem);
      return;
    }
    if (copiesOnly_) {
      for (const auto& s : plan_) detail::CopyBytes(base + s.mem, in + s.disk, static_cast<std::size_t>(s.width));
      return;
    }
    for (const auto& s : plan_) {
      unsigned char* out = base + s.mem;
      if (s.read) {
        s.read(in + s.disk, out);
        continue;
      }
      detail::CopyBytes(out, in + s.disk, static_cast<std::size_t>(s.width));
    }
  }
  // The plain walk of the table, field by field: what Read must always agree with.
  void ReadEachField(std::span<const std::uint8_t> image, R& record) const {
    if (static_cast<int>(image.size()) < length_) throw std::logic_error("record image too short");
    auto* base = reinterpret_cast<unsigned char*>(&record);
    for (const auto& f : fields_) f.read(image.data() + f.offset, base + f.memberOffset);
  }
  const std::vector<detail::ReadStep>& Plan() const { return plan_; }
  // Writes the fields over image; bytes no row covers stay as they are in image.
  void Write(const R& record, std::span<std::uint8_t> image) const {
    if (static_cast<int>(image.size()) < length_) throw std::logic_error("record image too short");
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    for (const auto& f : fields_) f.write(image.data() + f.offset, base + f.memberOffset);
  }
  std::vector<std::uint8_t> Encode(const R& record) const {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(length_), 0);
    Write(record, image);
    return image;
  }
  R Decode(std::span<const std::uint8_t> image) const {
    R record{};
    Read(image, record);
    return record;
  }

 private:
  std::vector<detail::ReadStep> MergedPlan(bool wholeFixed) const {
    std::vector<detail::ReadStep> steps;
    for (const auto& f : fields_) f.plan(steps, f.offset, f.memberOffset, f.width, wholeFixed);
    std::vector<detail::ReadStep> merged;
    for (const auto& step : steps) {
      if (!merged.empty()) {
        detail::ReadStep& last = merged.back();
        if (!last.read && !step.read && step.disk == last.disk + last.width &&
            step.mem == last.mem + static_cast<std::size_t>(last.width)) {
          last.width += step.width;
          continue;
        }
      }
      merged.push_back(step);
    }
    return merged;
  }

  // Sorts a plan's copies into width classes, its decoding steps (each landing a
  // known span of the record) kept apart. Each step lands exactly its own bytes, so
  // when no two share a byte of the record their order does not matter; otherwise,
  // or when a decoding step's span is unknown, the plan is left to run in its own order.
  void GroupRunsByWidth(const std::vector<detail::ReadStep>& plan) {
    const auto memWidth = [](const detail::ReadStep& s) {
      return s.read ? s.memWidth : static_cast<std::size_t>(s.width);
    };
    std::vector<detail::ReadStep> byMem = plan;
    if (std::any_of(byMem.begin(), byMem.end(), [&](const detail::ReadStep& s) { return memWidth(s) == 0; })) return;
    std::sort(byMem.begin(), byMem.end(),
              [](const detail::ReadStep& a, const detail::ReadStep& b) { return a.mem < b.mem; });
    for (std::size_t k = 1; k < byMem.size(); ++k) {
      if (byMem[k].mem < byMem[k - 1].mem + memWidth(byMem[k - 1])) return;
    }
    constexpr int kClassWidths[] = {1, 2, 4, 8, 16};
    constexpr int kClassLimits[] = {1, 3, 8, 16, 32};  // the widest run of each class
    std::vector<detail::RunMove> runs;
    for (int c = 0; c <= 5; ++c) {
      for (const auto& s : plan) {
        if (s.width <= 0 || s.read) continue;
        const int cls = static_cast<int>(std::lower_bound(std::begin(kClassLimits), std::end(kClassLimits), s.width) -
                                         std::begin(kClassLimits));
        if (cls != c) continue;
        const int tail = c < 5 ? s.width - kClassWidths[c] : s.width;
        runs.push_back({static_cast<std::uint32_t>(s.disk), static_cast<std::uint32_t>(s.mem),
                        static_cast<std::uint32_t>(tail)});
      }
      if (c < 5) classEnds_[static_cast<std::size_t>(c)] = runs.size();
    }
    runs_ = std::move(runs);
    for (const auto& s : plan) {
      if (s.read) calls_.push_back(s);
    }
    grouped_ = true;
  }

  int length_;
  std::vector<Field<R>> fields_;
  std::vector<detail::ReadStep> plan_;
  bool copiesOnly_ = false;  // no step of the plan decodes through a codec
  // The plan grouped by width class (grouped_ clear when its steps overlap or one
  // decodes an unknown span): classEnds_[c] is where class c's runs end in runs_;
  // past the last are the long runs. calls_ are its decoding steps.
  bool grouped_ = false;
  std::vector<detail::RunMove> runs_;
  std::array<std::size_t, 5> classEnds_{};
  std::vector<detail::ReadStep> calls_;
};

namespace detail {
// A byte image is one copy; a nested record adds its own plan; an array of nested
// records adds each element's; anything else reads through its codec.
template <class M>
void PlanMember(std::vector<ReadStep>& plan, int disk, std::size_t mem, int width, bool wholeFixed) {
  if constexpr (IsByteImage<M>()) {
    plan.push_back({disk, mem, width, nullptr});
  } else if constexpr (HasLayout<M>) {
    if constexpr (HasFixedImage<M>) {
      if (wholeFixed) {
        M::Layout();  // checks the fixed runs against the table
        plan.push_back({disk, mem, width, &ReadFixedImages<M, 1>, sizeof(M)});
        return;
      }
    }
    for (const ReadStep& s : M::Layout().Plan()) plan.push_back({disk + s.disk, mem + s.mem, s.width, s.read});
  } else if constexpr (requires { M::Count; M::items; }) {
    using T = typename decltype(M::items)::value_type;
    if constexpr (HasLayout<T>) {
      const auto probe = std::make_unique<M>();
      const std::size_t itemsAt = static_cast<std::size_t>(reinterpret_cast<const char*>(probe->items.data()) -
                                                           reinterpret_cast<const char*>(probe.get()));
      const int w = T::Layout().Length();
      if constexpr (HasFixedImage<T>) {
        if (wholeFixed) {
          plan.push_back({disk, mem + itemsAt, w * static_cast<int>(M::Count), &ReadFixedImages<T, M::Count>,
                          sizeof(T) * M::Count});
          return;
        }
      }
      for (std::size_t i = 0; i < M::Count; ++i) {
        PlanMember<T>(plan, disk + static_cast<int>(i) * w, mem + itemsAt + i * sizeof(T), w, false);
      }
    } else {
      plan.push_back({disk, mem, width, &ReadMember<M>});
    }
  } else {
    plan.push_back({disk, mem, width, &ReadMember<M>});
  }
}
}  // namespace detail

// A group of later fields guarded by a marker byte (record evolution). A loader
// that finds the marker without its value applies the defaults and sets it.
template <class R>
struct MarkerGroup {
  const char* name;
  std::uint8_t R::*marker;
  std::uint8_t value;
  void (*applyDefaults)(R&);
};

// Applies every group whose marker is absent, in table order; true when any was.
template <class R>
bool ApplyMarkerGroups(R& record, std::span<const MarkerGroup<R>> groups) {
  bool changed = false;
  for (const auto& g : groups) {
    if (record.*(g.marker) != g.value) {
      if (g.applyDefaults) g.applyDefaults(record);
      record.*(g.marker) = g.value;
      changed = true;
    }
  }
  return changed;
}

}  // namespace kvx
