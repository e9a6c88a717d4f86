#pragma once
// How much of a progress gauge is filled.

inline constexpr int GaugeMinimum = 0;
inline constexpr int GaugeMaximum = 100;

// The progress kept between GaugeMinimum and GaugeMaximum.
int ClampGaugeProgress(int progress);
// The filled part of a bar width pixels wide at the progress (clamped first), rounded to the
// nearest pixel with halves up; an empty or negative width fills nothing.
int GaugeFilledWidth(int width, int progress);
