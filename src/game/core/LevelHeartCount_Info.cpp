/*
 * Turns a JSON level list into a Root and serves heart counts by day. ParseRoot runs the whole
 * document through one Reader, which remembers the first error, and ReadData replaces root only
 * when parsing succeeded. ReadHeatCountData then copies the counts into AllheartCount_Info.
 * HeartCountOfDay looks only at that list, so a freshly read root has no effect on it until the
 * copy is made.
 */
#include "game/core/LevelHeartCount_Info.h"

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/Registry.h"
#include "platform/storage/FileIO.h"

BW_REGISTER_COMPONENT(game::LevelHeartCount_Info)

namespace game {
namespace {

using json = bw::Json;

// Reads one optional key; a present key of another type fails with a message naming it.
struct Reader {
  // A reference, not a copy: the file name must outlive the Reader.
  const std::string& file;
  // Once set, the read methods return at once, so the message keeps naming the first bad key and
  // callers need to check it only once, at the end.
  std::string error;

  void Text(const json& obj, const char* key, std::string& out, const std::string& where) {
    if (!error.empty() || !obj.contains(key)) return;
    const json& v = obj[key];
    // A missing or null key leaves the default in place; only a value of another type is an error.
    if (v.is_string())
      out = v.get<std::string>();
    else if (!v.is_null())
      error = file + ": " + where + "\"" + key + "\" should be a text";
  }
  void Int(const json& obj, const char* key, int& out, const std::string& where) {
    if (!error.empty() || !obj.contains(key)) return;
    const json& v = obj[key];
    // An unsigned value past INT64_MAX would wrap when read as signed; it is out of range too.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                       : v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
                                             v.get<int64_t>() <= INT32_MAX;
    // A value such as 3000000000 does not fit an int and is reported like a wrong type rather than
    // cut down to 32 bits.
    if (fits)
      out = static_cast<int>(v.get<int64_t>());
    else if (!v.is_null())
      error = file + ": " + where + "\"" + key + "\" should be a whole number";
  }
  template <class T, class F>
  void List(const json& obj, const char* key, std::vector<T>& out, F&& readEntry) {
    if (!error.empty() || !obj.contains(key) || obj[key].is_null()) return;
    const json& list = obj[key];
    if (!list.is_array()) {
      error = file + ": \"" + key + "\" should be a list";
      return;
    }
    for (size_t i = 0; i < list.size() && error.empty(); ++i) {
      // Prefix for messages about this entry: the third element of resouces gives "resouces[2] ",
      // counted from 0.
      std::string where = std::string(key) + "[" + std::to_string(i) + "] ";
      if (!list[i].is_object()) {
        error = file + ": " + where + "should be an object";
        return;
      }
      T entry;
      // An entry that fails halfway is still appended, but the loop then stops and ParseRoot
      // throws the whole result away.
      readEntry(list[i], entry, where);
      out.push_back(std::move(entry));
    }
  }
};

}  // namespace

bw::Result<LevelHeartCount_Info::Root> LevelHeartCount_Info::ParseRoot(const std::string& text,
                                                                        const std::string& fileName) {
  auto parsed = bw::ParseJson(text);
  if (!parsed) return bw::MakeError(fileName + ": " + parsed.message());
  const bw::Json& doc = parsed.value();
  if (!doc.is_object()) return bw::MakeError(fileName + ": the level list should be a JSON object");
  Reader r{fileName, {}};
  Root root;
  r.List(doc, "resouces", root.resouces, [&](const json& o, Resouce& e, const std::string& w) {
    r.Text(o, "metaId", e.metaId, w);
    r.Text(o, "zipName", e.zipName, w);
    r.Int(o, "heartCount", e.heartCount, w);
    r.Text(o, "skip", e.skip, w);
    r.Text(o, "unLockTool", e.unLockTool, w);
    r.Int(o, "modelNum", e.modelNum, w);
  });
  r.List(doc, "diyEyes", root.diyEyes, [&](const json& o, DiyEye& e, const std::string& w) {
    r.Text(o, "metaId", e.metaId, w);
    r.Text(o, "zipName", e.zipName, w);
  });
  r.List(doc, "diyLips", root.diyLips, [&](const json& o, DiyLip& e, const std::string& w) {
    r.Text(o, "metaId", e.metaId, w);
    r.Text(o, "zipName", e.zipName, w);
  });
  // Checked after all three lists, before root is handed out, so a caller gets either a complete
  // Root or an error.
  if (!r.error.empty()) return bw::MakeError(r.error);
  return root;
}

bw::Status LevelHeartCount_Info::ReadData() {
  auto text = bw::ReadFileText(DirctioryPath);
  if (!text) return text.error();
  auto parsed = ParseRoot(text.value(), DirctioryPath);
  if (!parsed) return parsed.error();
  root = std::move(parsed.value());
  return bw::Ok();
}

void LevelHeartCount_Info::ReadHeatCountData() {
  // The list is replaced, not extended. With an empty root this leaves no counts at all, so
  // ReadData has to succeed first.
  AllheartCount_Info.clear();
  for (const auto& r : root.resouces) AllheartCount_Info.push_back(r.heartCount);
}

std::optional<int> LevelHeartCount_Info::HeartCountOfDay(int day) const {
  if (day < 1 || day > static_cast<int>(AllheartCount_Info.size())) return std::nullopt;
  return AllheartCount_Info[static_cast<size_t>(day - 1)];
}

}  // namespace game
