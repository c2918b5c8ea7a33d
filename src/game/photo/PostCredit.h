#pragma once
// PostCredit: the photo post pays its cash exactly once, whatever the order of the player's taps
// and the advertisement's answer.
//
//   Offered    -> AdPending   (the x3 button: an advertisement is asked for; no second request)
//   AdPending  -> AdAnswered  (its answer, granted or not; only the first answer counts)
//   Offered | AdAnswered -> Credited   (the collect: no-thanks, or the collect after the answer)
//
// While the advertisement is pending nothing collects (no-thanks is off), so a watched
// advertisement always triples what is paid; an answer that comes after the credit (a late one)
// changes nothing.
namespace game {

class PostCredit {
 public:
  enum class State { Offered, AdPending, AdAnswered, Credited };

  // A new post.
  void Reset() {
    state_ = State::Offered;
    tripled_ = false;
  }
  // True when the advertisement may be asked for now.
  bool BeginAd() {
    if (state_ != State::Offered) return false;
    state_ = State::AdPending;
    return true;
  }
  // True for the answer that counts (then Tripled() tells whether it was granted).
  bool AnswerAd(bool granted) {
    if (state_ != State::AdPending) return false;
    state_ = State::AdAnswered;
    tripled_ = granted;
    return true;
  }
  // True exactly once per post: the caller pays.
  bool Collect() {
    if (!CanCollect()) return false;
    state_ = State::Credited;
    return true;
  }
  bool CanCollect() const { return state_ == State::Offered || state_ == State::AdAnswered; }
  bool Tripled() const { return tripled_; }
  State state() const { return state_; }

 private:
  State state_ = State::Offered;
  bool tripled_ = false;
};

}  // namespace game
