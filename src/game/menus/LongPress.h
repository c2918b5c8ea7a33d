#pragma once
// LongPress: a press held long enough to mean "tell me about this" rather than "pick it". The
// caller feeds it the press's start and end and polls it with the time of the clock it reads
// (seconds; the item buttons read the world's real-time clock, so a paused game still answers);
// nothing here reads a clock itself.
//
// Poll returns true exactly once per press, on the first poll at or after HoldSeconds with the
// press still down. Fired stays true after the release until the next press begins, so the click
// that ends a long press can be told apart and swallowed.
namespace game {

class LongPress {
 public:
  static constexpr double kHoldSeconds = 0.5;

  explicit LongPress(double holdSeconds = kHoldSeconds) : hold_(holdSeconds) {}

  void Down(double now) {
    down_ = true;
    fired_ = false;
    since_ = now;
  }
  void Up() { down_ = false; }
  bool Poll(double now) {
    if (!down_ || fired_ || now - since_ < hold_) return false;
    fired_ = true;
    return true;
  }
  bool Down() const { return down_; }
  bool Fired() const { return fired_; }
  // Forgets a fired press (its click was swallowed).
  void Consume() { fired_ = false; }

 private:
  double hold_;
  double since_ = 0;
  bool down_ = false;
  bool fired_ = false;
};

}  // namespace game
