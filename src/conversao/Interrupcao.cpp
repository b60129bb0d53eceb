/*
 * Blocks SIGINT, SIGTERM and SIGHUP and hands them to one detached thread that waits on them with
 * sigwait, sharing one lazily built Estado with the callers. While a RodadaEmCurso exists, the
 * first signal is stored for Verifica to turn into an error; otherwise the callback given to
 * Instala receives it. Instala must run before other threads start, so they inherit the blocked
 * mask.
 */
#include "conversao/Interrupcao.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "comum/Erro.h"

namespace interrupcao {

namespace {

// emCurso is only touched under the mutex; sinal and parada are atomic so Verifica can poll them
// lock-free.
struct Estado {
  std::mutex mutex;
  std::function<void(int)> foraDeUmaRodada;
  bool emCurso = false;
  std::atomic<int> sinal{0};
  std::atomic<bool> parada{false};
};

Estado& estado() {
  static Estado e;
  return e;
}

sigset_t Sinais() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGTERM);
  sigaddset(&s, SIGHUP);
  return s;
}

void Espera() {
  const sigset_t sinais = Sinais();
  for (;;) {
    int sinal = 0;
    if (sigwait(&sinais, &sinal) != 0) continue;
    Estado& e = estado();
    std::function<void(int)> fora;
    {
      std::lock_guard<std::mutex> trava(e.mutex);
      if (e.emCurso) {
        int nenhum = 0;
        // Only the first signal counts; the rollback it causes is not cut short.
        e.sinal.compare_exchange_strong(nenhum, sinal);
        continue;
      }
      fora = e.foraDeUmaRodada;
    }
    // Called outside the lock, so the callback may call PedeParada without deadlocking.
    if (fora) fora(sinal);
  }
}

}  // namespace

void Instala(std::function<void(int sinal)> foraDeUmaRodada) {
  estado().foraDeUmaRodada = std::move(foraDeUmaRodada);
  const sigset_t sinais = Sinais();
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
  // A repeated Instala only replaces the callback; one waiting thread serves all.
  static bool iniciada = false;
  if (!iniciada) {
    iniciada = true;
    std::thread(Espera).detach();
  }
}

int SinalRecebido() { return estado().sinal.load(); }

int StatusDeSaida(int sinal) { return sinal == SIGINT ? 130 : 143; }

void PedeParada() {
  Estado& e = estado();
  std::lock_guard<std::mutex> trava(e.mutex);
  if (e.emCurso) e.parada = true;
}

bool ParadaPedida() { return estado().parada.load(); }

void Verifica() {
  if (SinalRecebido() != 0 || ParadaPedida()) throw comum::Erro(Mensagem);
}

RodadaEmCurso::RodadaEmCurso() {
  Estado& e = estado();
  std::lock_guard<std::mutex> trava(e.mutex);
  // Cleared per run, so SinalRecebido reports only this run's signal.
  e.sinal = 0;
  e.parada = false;
  e.emCurso = true;
}

RodadaEmCurso::~RodadaEmCurso() {
  Estado& e = estado();
  std::lock_guard<std::mutex> trava(e.mutex);
  e.emCurso = false;
}

}  // namespace interrupcao
