#pragma once
// What .cpp files need to call codecs or define their own: the JSON library, WriteFields, the
// static-call codecs' definitions and BW_DEFINE_CODEC. Never include this from a header.
#include "platform/scene/Json.h"
#include "platform/scene/Reflection.h"

namespace bw {

template <class T>
Json WriteFields(T& target, WriteContext& ctx) {
  return WriteFieldsImpl(ctx, [&](FieldVisitor& v) { target.VisitFields(v); });
}

template <class T>
Json CodecCalls<T>::WriteValue(const T& v, WriteContext& ctx) {
  return Codec<T>::Get().Write(&v, ctx);
}

namespace detail {
// A codec from Codec<T>'s static ReadValue and WriteValue.
template <class T>
struct StaticCallsCodec final : FieldCodec {
  Status Read(const Json& j, void* p, ReadContext& ctx) const override {
    return Codec<T>::ReadValue(j, *static_cast<T*>(p), ctx);
  }
  Json Write(const void* p, WriteContext& ctx) const override {
    return Codec<T>::WriteValue(*static_cast<const T*>(p), ctx);
  }
};
std::string JsonKind(const Json& j);
// The shortest text that reads back as this float, as the double of that text, so 0.1f is
// written as 0.1 and not as 0.10000000149011612. Not finite: the value as it is.
Json ShortestFloat(float value);
// Whether a finite double becomes a finite float (FLT_MAX's shortest text is a little above it).
bool FitsFloat(double value);
// "\"text\"", built without operator+ on a literal (g++ 12 warns falsely there).
std::string Quoted(const std::string& text);
}  // namespace detail

template <class T>
const FieldCodec& CodecBase<T>::Get() {
  static const detail::StaticCallsCodec<T> codec;
  return codec;
}

Status ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx);

}  // namespace bw

// At global scope in the .cpp that defines Codec<T>::ReadValue and WriteValue.
#define BW_DEFINE_CODEC(...) template struct ::bw::CodecBase<__VA_ARGS__>;
