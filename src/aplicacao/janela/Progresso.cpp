/*
 * TGauge holds bounds and a position, clamps every change into the bounds and reports it through
 * Mudou, which calls AoMudar when one is set; TLabel does the same for its caption.
 */
#include "aplicacao/janela/Progresso.h"

#include <limits>

#include "comum/Erro.h"
#include "comum/Texto.h"

namespace ui {

void TGauge::SetMaxValue(int v) {
  if (v == max_) return;
  if (v < min_) {
    throw comum::Erro(u"Value must be between " + texto::IntParaTexto(static_cast<std::int64_t>(min_) + 1) + u" and " +
                      texto::IntParaTexto(std::numeric_limits<std::int32_t>::max()));
  }
  max_ = v;
  if (progress_ > max_) progress_ = max_;
  Mudou();
}

void TGauge::SetProgress(int v) {
  if (v < min_) v = min_;
  if (v > max_) v = max_;
  if (v == progress_) return;
  progress_ = v;
  Mudou();
}

// Unlike SetProgress, it calls Mudou even when the clamped value equals the old one.
void TGauge::AddProgress(int n) {
  std::int64_t v = static_cast<std::int64_t>(progress_) + n;
  if (v > max_) v = max_;
  if (v < min_) v = min_;
  progress_ = static_cast<int>(v);
  Mudou();
}

// Uses 64 bits so the product cannot overflow: with bounds 0 and 200 and progress 50, 50 * 100 /
// 200 gives 25; equal bounds give 0.
int TGauge::PercentDone() const {
  if (max_ == min_) return 0;
  return static_cast<int>((static_cast<std::int64_t>(progress_) - min_) * 100 /
                          (static_cast<std::int64_t>(max_) - min_));
}

void TGauge::Mudou() {
  if (AoMudar) AoMudar();
}

void TLabel::SetCaption(const std::u16string& texto) {
  caption_ = texto;
  Mudou();
}

void TLabel::Mudou() {
  if (AoMudar) AoMudar();
}

}  // namespace ui
