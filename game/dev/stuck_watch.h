// The stuck watch of a store run: every customer and every car in the
// director's lists is timed from the moment it appears there; one still
// there after its bound counts as stuck and is logged once, with where it
// stands and what it is doing. The bounds are generous on purpose: a
// customer's whole road (stand queue, counter queue, a room cycle, a phone
// call that nobody answers) fits well inside 10 minutes, a car's drive
// through the window queue inside 5.
//
// The watch also follows what a long run must keep bounded: the pooled
// objects and the objects of the world (every 5 s), and the resident memory
// (every 10 s, with the reading at 30 minutes kept for comparison with the
// end).
// It writes its figures into the run summary (WriteSummary).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace game {

class Car;
class Customer;

// Timing of one kind of figure, by a key that names one object. The caller
// gives the keys present at each look; a key that was absent at one look
// and is back at the next is a new appearance (pooled figures come back).
class FigureWatch {
 public:
  explicit FigureWatch(double boundSeconds) : bound_(boundSeconds) {}

  // The figures present at `now`; returns the keys that have just passed
  // the bound (each key once per appearance).
  std::vector<uint64_t> Observe(const std::vector<uint64_t>& present, double now);
  double Bound() const { return bound_; }
  // Appearances that passed the bound so far.
  int StuckCount() const { return stuck_; }
  // The longest stay seen so far, seconds (figures still present count
  // with their time until the last look).
  double LongestStay() const { return longest_; }

 private:
  struct Entry {
    uint64_t key;
    double since;
    bool stuck;
  };
  double bound_;
  std::vector<Entry> entries_;
  std::vector<Entry> next_;
  int stuck_ = 0;
  double longest_ = 0;
};

// One line on a figure's state, for the log.
std::string DescribeFigure(const Customer& c);
std::string DescribeFigure(const Car& car);

class StuckWatch : public engine::Service, public engine::System {
 public:
  // A customer's whole visit, a phoning customer's event and a full room
  // cycle fit well inside ten minutes. A car may join a queue of five that
  // each wait for their boxes at the window: also ten minutes.
  static constexpr double kCustomerBound = 600.0;
  static constexpr double kCarBound = 600.0;
  // Pools and objects change slowly; counting them walks every registry
  // slot, so it is done every few seconds, the memory every 10 s.
  static constexpr double kSampleInterval = 5.0;
  static constexpr double kMemoryInterval = 10.0;
  static constexpr double kMidRunReadingAt = 1800.0;

  StuckWatch();
  ~StuckWatch() override;

  // The watch of the running world (made and started on first use).
  static StuckWatch& Install() { return engine::Runtime::Current().Get<StuckWatch>(); }

  int StuckFigures() const { return customers_.StuckCount() + cars_.StuckCount(); }
  const FigureWatch& Customers() const { return customers_; }
  const FigureWatch& Cars() const { return cars_; }
  int PeakPooledObjects() const { return peakPooled_; }
  size_t PeakObjects() const { return peakObjects_; }

  // stuck_figures, the longest stays, the pooled and world objects and the
  // memory figures.
  void WriteSummary() const;

  // Looks at the director's lists now (also every frame).
  void Look();

  void Update(float dt, float unscaledDt) override;

 private:
  void Sample(double now);

  engine::Runtime* runtime_;
  FigureWatch customers_{kCustomerBound};
  FigureWatch cars_{kCarBound};
  std::vector<uint64_t> keys_;
  double nextSample_ = 0;
  double nextMemory_ = 0;
  int peakPooled_ = 0;
  size_t peakObjects_ = 0;
  double midRunRss_ = -1;
  int64_t midRunObjects_ = -1;
};

}  // namespace game
