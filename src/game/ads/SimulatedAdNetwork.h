#pragma once
// SimulatedAdNetwork: the advertising network inside the game that stands in for a network SDK.
// It serves house advertisements, drawn by the game through the HouseAdPresenter.
//
// Loading: Load(format) asks for one advertisement of a format (nothing when one is loaded or
// loading, or before Initialize). `loadSeconds` of real time later (read from the injected clock
// by Tick) the request is answered: with the behaviour's failure "load" it fails with an error;
// otherwise it is served with the probability of the format's fill (0: never, 1: always; drawn from
// the injected random source) and fails with "no fill" when not. onLoaded / onLoadFailed report
// each answer. An unloaded unit name (empty) fails at once on the next Tick.
//
// Showing: a full-screen format (Interstitial, AppOpen, Rewarded) is shown once per load; the
// behaviour's failure "show" makes every show fail (the advertisement is used up). View formats
// (Banner, MREC) stay loaded and are visible while wanted and loaded.
//
// The request configuration (personalised or not, the under-age tag, test units) is applied to
// every request made after it is set, as a network SDK's global request configuration is.
// Main thread only.
#include <array>
#include <functional>
#include <string>

#include "game/ads/AdsDeployment.h"
#include "game/ads/HouseAdPresenter.h"

namespace game {

class SimulatedAdNetwork {
 public:
  using Clock = std::function<double()>;   // real seconds, never going back
  using Random = std::function<double()>;  // uniform in [0, 1)

  struct RequestConfiguration {
    bool personalised = false;
    bool tagForUnderAgeOfConsent = false;
    bool testUnits = false;
  };
  enum class ShowResult { Shown, NotLoaded, Failed };

  SimulatedAdNetwork(AdNetworkKind kind, SimulatedNetworkBehaviour behaviour, Clock clock, Random random);

  void Initialize(std::array<std::string, 7> units);
  bool IsInitialized() const { return initialized_; }
  AdNetworkKind kind() const { return kind_; }

  void SetRequestConfiguration(RequestConfiguration configuration) { configuration_ = configuration; }
  const RequestConfiguration& requestConfiguration() const { return configuration_; }
  // The configuration the last served advertisement of a format was requested with.
  const RequestConfiguration& servedWith(AdFormat format) const { return slot(format).requestedWith; }

  void Load(AdFormat format);
  bool IsLoaded(AdFormat format) const { return slot(format).state == State::Loaded; }
  bool IsLoading(AdFormat format) const { return slot(format).state == State::Loading; }
  int LoadRequests(AdFormat format) const { return slot(format).requests; }
  // Answers the requests whose time has come.
  void Tick();

  // A full-screen advertisement; see HouseAdPresenter::ShowFullScreen for the two callbacks.
  ShowResult ShowFullScreen(AdFormat format, std::function<void()> onEarned, std::function<void()> onClosed);

  // View advertisements: wanted or not; shown while wanted and loaded.
  void SetViewWanted(AdFormat format, bool wanted);
  bool ViewShown(AdFormat format) const;
  // Forgets the view's advertisement (a new one must be loaded).
  void DestroyView(AdFormat format);

  std::function<void(AdFormat)> onLoaded;
  std::function<void(AdFormat, const std::string& error)> onLoadFailed;

 private:
  enum class State { Empty, Loading, Loaded };
  struct Slot {
    State state = State::Empty;
    double answerAt = 0;
    int requests = 0;
    bool viewWanted = false;
    bool viewShown = false;
    RequestConfiguration requestedWith;
  };
  Slot& slot(AdFormat f) { return slots_[static_cast<int>(f)]; }
  const Slot& slot(AdFormat f) const { return slots_[static_cast<int>(f)]; }
  HouseAd AdOf(AdFormat format) const;
  void RefreshView(AdFormat format);

  AdNetworkKind kind_;
  SimulatedNetworkBehaviour behaviour_;
  Clock clock_;
  Random random_;
  std::array<std::string, 7> units_;
  std::array<Slot, 7> slots_;
  RequestConfiguration configuration_;
  bool initialized_ = false;
};

}  // namespace game
