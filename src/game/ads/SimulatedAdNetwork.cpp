/*
 * Plays an advertising network with one slot per format, moving from Empty through Loading to
 * Loaded. Load starts a request and stamps its due time; nothing is answered until Tick is called,
 * which settles the slot and then reports through onLoaded or onLoadFailed. Showing a full-screen
 * advertisement empties its slot, so another Load must follow, while a view keeps its slot loaded
 * and RefreshView tells the presenter when its visibility changes. units_ and slots_ share the
 * AdFormat value as index.
 */
#include "game/ads/SimulatedAdNetwork.h"

#include "platform/base/Log.h"
#include "platform/scene/Reflection.h"

namespace game {

namespace {
const char* NetworkName(AdNetworkKind kind) { return kind == AdNetworkKind::First ? "first" : "mediation"; }
bool IsView(AdFormat f) { return f == AdFormat::Banner || f == AdFormat::MREC; }
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkKind kind, SimulatedNetworkBehaviour behaviour, Clock clock,
                                       Random random)
    : kind_(kind), behaviour_(behaviour), clock_(std::move(clock)), random_(std::move(random)) {}

void SimulatedAdNetwork::Initialize(std::array<std::string, 7> units) {
  units_ = std::move(units);
  initialized_ = true;
}

void SimulatedAdNetwork::Load(AdFormat format) {
  Slot& s = slot(format);
  if (!initialized_ || s.state != State::Empty) return;
  s.state = State::Loading;
  // With the clock at 100 and loadSeconds 2, the first Tick at 102 or later answers.
  s.answerAt = clock_() + behaviour_.loadSeconds;
  s.requestedWith = configuration_;
  ++s.requests;
}

void SimulatedAdNetwork::Tick() {
  const double now = clock_();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.state != State::Loading) continue;
    const AdFormat format = static_cast<AdFormat>(i);
    std::string error;
    // The first check that matches decides. A fill of 0.3 serves a draw of 0.29 and refuses one of
    // 0.3.
    if (units_[i].empty())
      error = "no unit name for this format";
    else if (now < s.answerAt)
      continue;
    else if (behaviour_.failure == SimulatedNetworkBehaviour::Failure::Load)
      error = "network error";
    else if (const double fill = behaviour_.FillOf(format); fill <= 0 || (fill < 1 && !(random_() < fill)))
      error = "no fill";  // a draw only for a share between 0 and 1
    if (!error.empty()) {
      // The slot is settled before the handler runs, so the handler may call Load for the same
      // format again; that request waits for a later Tick.
      s.state = State::Empty;
      bw::Log::Info("ads: ", NetworkName(kind_), " network: ", bw::EnumName(format), " failed to load: ", error);
      if (onLoadFailed) onLoadFailed(format, error);
      continue;
    }
    s.state = State::Loaded;
    if (IsView(format)) RefreshView(format);
    if (onLoaded) onLoaded(format);
  }
}

HouseAd SimulatedAdNetwork::AdOf(AdFormat format) const {
  HouseAd ad;
  ad.network = kind_;
  ad.format = format;
  ad.unit = units_[static_cast<int>(format)];
  ad.personalised = slot(format).requestedWith.personalised;
  return ad;
}

SimulatedAdNetwork::ShowResult SimulatedAdNetwork::ShowFullScreen(AdFormat format, std::function<void()> onEarned,
                                                                  std::function<void()> onClosed) {
  Slot& s = slot(format);
  if (s.state != State::Loaded) return ShowResult::NotLoaded;
  s.state = State::Empty;  // a full-screen advertisement is shown once
  HouseAdPresenter* presenter = HouseAdPresenter::Current;
  // The slot is already empty here, but AdOf still reads the right personalisation, because
  // requestedWith changes only at the next Load.
  if (behaviour_.failure == SimulatedNetworkBehaviour::Failure::Show || !presenter ||
      !presenter->ShowFullScreen(AdOf(format), std::move(onEarned), std::move(onClosed))) {
    bw::Log::Info("ads: ", NetworkName(kind_), " network: ", bw::EnumName(format), " failed to show");
    return ShowResult::Failed;
  }
  return ShowResult::Shown;
}

void SimulatedAdNetwork::SetViewWanted(AdFormat format, bool wanted) {
  slot(format).viewWanted = wanted;
  RefreshView(format);
}

bool SimulatedAdNetwork::ViewShown(AdFormat format) const { return slot(format).viewShown; }

void SimulatedAdNetwork::DestroyView(AdFormat format) {
  Slot& s = slot(format);
  // Left wanted, the view would reappear with the next load. Emptying the slot below also drops a
  // request still loading, which Tick then ignores.
  s.viewWanted = false;
  RefreshView(format);
  s.state = State::Empty;
}

void SimulatedAdNetwork::RefreshView(AdFormat format) {
  Slot& s = slot(format);
  const bool show = s.viewWanted && s.state == State::Loaded;
  if (show == s.viewShown) return;
  s.viewShown = show;
  if (HouseAdPresenter* presenter = HouseAdPresenter::Current) presenter->SetViewVisible(AdOf(format), show);
}

}  // namespace game
