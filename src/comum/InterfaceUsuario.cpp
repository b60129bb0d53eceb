/*
 * A do-nothing interface: Silenciosa has empty methods, and one function-static instance is handed
 * out by reference.
 */
#include "comum/InterfaceUsuario.h"

namespace ui {

namespace {

class Silenciosa : public IInterfaceUsuario {
 public:
  void MostraMensagem(TipoMensagem, const std::u16string&) override {}
  void ProcessaEventosPendentes() override {}
};

}  // namespace

IInterfaceUsuario& InterfaceSilenciosa() {
  static Silenciosa silenciosa;
  return silenciosa;
}

}  // namespace ui
