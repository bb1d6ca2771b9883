#include "tests/ui/support/HeardSink.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A sound is told by 30 ms of its opening, and heard again only 100 ms after it began: within that
// the opening matches itself at every period of its first note. The opening is taken from 10 ms
// in, past the tail of a sound that the new one has just cut.
constexpr std::size_t kOpeningFrom = HeardSink::kRate * 10 / 1000;
constexpr std::size_t kOpening = HeardSink::kRate * 30 / 1000;
constexpr std::size_t kSameOnset = HeardSink::kRate * 100 / 1000;
// Under the tail of a sound just cut, the opening matches only from a little later on.
constexpr std::size_t kBefore = HeardSink::kRate * 40 / 1000;
constexpr double kLoudness = 2;  // as loud as the file, give or take this factor
constexpr double kMatch = 0.9;

double Energy(const qint16* samples, std::size_t count) {
  double energy = 0;
  for (std::size_t i = 0; i < count; ++i) energy += double(samples[i]) * samples[i];
  return energy;
}

double Product(const qint16* a, const qint16* b, std::size_t count) {
  double product = 0;
  for (std::size_t i = 0; i < count; ++i) product += double(a[i]) * b[i];
  return product;
}

}  // namespace

double HeardSink::Recording::Seconds(Clock::time_point time) const {
  return std::chrono::duration<double>(time - start).count();
}

void HeardSink::Heard(const QByteArray& bytes, Clock::time_point now) {
  pending_ += bytes;
  const std::size_t whole = static_cast<std::size_t>(pending_.size()) / 2;
  const std::size_t before = recording_.samples.size();
  recording_.samples.resize(before + whole);
  for (std::size_t i = 0; i < whole; ++i) {
    recording_.samples[before + i] = qFromLittleEndian<qint16>(pending_.constData() + 2 * i);
  }
  pending_.remove(0, static_cast<qsizetype>(2 * whole));
  // A read that finds nothing yet tells nothing of when the first sample comes.
  if (recording_.samples.empty()) return;
  // Each sample read was heard by the time it is read, so the first was heard no later than its
  // reading less the length of all heard since; the earliest such bound is the closest. The
  // monitor hears a block as the sink mixes it, up to the sink's latency before it sounds.
  const auto heard = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(double(recording_.samples.size()) / kRate));
  recording_.start = std::min(recording_.start, now - heard);
}

std::vector<Onset> Onsets(const std::vector<qint16>& heard, const std::vector<qint16>& sound) {
  if (sound.size() < kOpeningFrom + kOpening) return {};
  const qint16* opening = sound.data() + kOpeningFrom;
  const double openingEnergy = Energy(opening, kOpening);
  // The energy of heard[0, i) for every i, so that each window's takes two look-ups.
  std::vector<double> energyBefore(heard.size() + 1, 0.0);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    energyBefore[i + 1] = energyBefore[i] + double(heard[i]) * heard[i];
  }
  const auto match = [&](std::size_t from, const qint16* part, std::size_t length,
                         double partEnergy) {
    const double energy = energyBefore[from + length] - energyBefore[from];
    return energy == 0
               ? 0
               : Product(heard.data() + from, part, length) / std::sqrt(energy * partEnergy);
  };
  // The onset of a run of matching openings is where the whole sound matches best.
  const double soundEnergy = Energy(sound.data(), sound.size());
  std::vector<Onset> onsets;
  const auto add = [&](std::size_t first, std::size_t last) {
    Onset best{first, 0};
    for (std::size_t at = first > kBefore ? first - kBefore : 0;
         at <= last && at + sound.size() <= heard.size(); ++at) {
      const double likeness = match(at, sound.data(), sound.size(), soundEnergy);
      if (likeness > best.likeness) best = {at, likeness};
    }
    onsets.push_back(best);
  };
  std::optional<std::pair<std::size_t, std::size_t>> run;
  for (std::size_t at = 0; at + kOpeningFrom + kOpening <= heard.size(); ++at) {
    if (run && at - run->second > kSameOnset) {
      add(run->first, run->second);
      run.reset();
    }
    const std::size_t from = at + kOpeningFrom;
    const double energy = energyBefore[from + kOpening] - energyBefore[from];
    if (energy < openingEnergy / (kLoudness * kLoudness) ||
        energy > openingEnergy * kLoudness * kLoudness) {
      continue;
    }
    if (match(from, opening, kOpening, openingEnergy) < kMatch) continue;
    if (run) {
      run->second = at;
    } else {
      run.emplace(at, at);
    }
  }
  if (run) add(run->first, run->second);
  return onsets;
}

std::vector<qint16> WavSamples(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  // The canonical header, as data/sounds/MakeSounds writes it.
  constexpr qsizetype kHeader = 44;
  const auto field = [&](qsizetype at, int size) {
    return size == 2 ? qFromLittleEndian<quint16>(bytes.constData() + at)
                     : qFromLittleEndian<quint32>(bytes.constData() + at);
  };
  if (bytes.size() < kHeader || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " ||
      field(20, 2) != 1 || field(22, 2) != 1 || field(24, 4) != HeardSink::kRate ||
      field(34, 2) != 16 || bytes.mid(36, 4) != "data") {
    return {};
  }
  std::vector<qint16> samples(std::min<std::size_t>(field(40, 4), bytes.size() - kHeader) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = qFromLittleEndian<qint16>(bytes.constData() + kHeader + 2 * i);
  }
  return samples;
}
