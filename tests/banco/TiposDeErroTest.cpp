// The kind the layer gives each engine error, and the engine's texts read as
// the engine wrote them, against real database files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "apoio/BancosTeste.h"
#include "banco/IBErro.h"
#include "comum/Texto.h"

namespace {

namespace fs = std::filesystem;

// The layer's error of f, or nothing when f raises none.
std::optional<EIBError> ErroDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const EIBError& e) {
    return e;
  }
  return std::nullopt;
}

class TiposDeErro : public ::testing::Test {
 protected:
  void SetUp() override {
    arquivo = pasta.Caminho() / "TIPOS.FB";
    apoio::CriaBanco(arquivo, 1, "WIN1252");
    apoio::Executa(arquivo, u"CREATE TABLE PAI (ID VARCHAR(5) NOT NULL PRIMARY KEY)");
    apoio::Executa(arquivo,
                   u"CREATE TABLE FILHO (ID VARCHAR(5) NOT NULL PRIMARY KEY, PAI VARCHAR(5) REFERENCES PAI, "
                   u"N INTEGER, CURTO VARCHAR(3), POSITIVO INTEGER CHECK (POSITIVO > 0), "
                   u"U VARCHAR(20) CHARACTER SET UTF8, D DATE)");
    apoio::Executa(arquivo, u"CREATE EXCEPTION E_NAO 'não desta vez'");
    apoio::Executa(arquivo,
                   u"CREATE TRIGGER FILHO_BI FOR FILHO BEFORE INSERT AS BEGIN "
                   u"IF (NEW.ID = 'X') THEN EXCEPTION E_NAO; END");
    apoio::Executa(arquivo, u"INSERT INTO PAI VALUES ('1')");
    apoio::Executa(arquivo, u"INSERT INTO FILHO (ID, PAI, U) VALUES ('1', '1', _WIN1252 'Ação')");
    con.Abre(arquivo);
  }

  std::optional<EIBError> Roda(const std::u16string& sql) {
    return ErroDe([&] {
      TIBQuery q;
      q.SetDatabase(&con.banco);
      q.SQL().SetText(sql);
      if (texto::UpperCase(sql).rfind(u"SELECT", 0) == 0) {
        q.Open();
        q.Last();
      } else {
        q.ExecSQL();
      }
    });
  }

  apoio::PastaTemporaria pasta;
  fs::path arquivo;
  apoio::Conexao con;
};

// Every kind of a row's refusal the engine gives, from the statement that
// meets it; none of the others is one.
TEST_F(TiposDeErro, RecusasDaLinhaPeloMotor) {
  struct Caso {
    const char16_t* sql;
    TipoDeErro tipo;
  };
  const Caso casos[] = {
      {u"INSERT INTO FILHO (ID) VALUES ('1')", TipoDeErro::ChaveRepetida},
      {u"INSERT INTO FILHO (ID, PAI) VALUES ('2', '9')", TipoDeErro::ReferenciaInexistente},
      {u"DELETE FROM PAI", TipoDeErro::AindaReferenciado},
      {u"INSERT INTO FILHO (ID, N) VALUES ('2', '')", TipoDeErro::ValorInvalido},
      {u"INSERT INTO FILHO (ID, N) VALUES ('2', 'abc')", TipoDeErro::ValorInvalido},
      {u"INSERT INTO FILHO (ID, D) VALUES ('2', '00.00.0000')", TipoDeErro::ValorInvalido},
      {u"INSERT INTO FILHO (ID, CURTO) VALUES ('2', 'abcd')", TipoDeErro::TextoLongo},
      {u"INSERT INTO FILHO (ID, POSITIVO) VALUES ('2', -1)", TipoDeErro::Restricao},
      {u"INSERT INTO FILHO (ID) VALUES (NULL)", TipoDeErro::Validacao},
      {u"INSERT INTO FILHO (ID) VALUES ('X')", TipoDeErro::ExcecaoDoGatilho},
      {u"INSERT INTO NAO_EXISTE (ID) VALUES ('1')", TipoDeErro::Outro},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(texto::ParaUtf8(c.sql));
    const auto e = Roda(c.sql);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Tipo(), c.tipo) << texto::ParaUtf8(e->Mensagem());
    EXPECT_EQ(RecusaDaLinha(e->Tipo()), c.tipo != TipoDeErro::Outro);
  }
}

// A value of a UTF-8 column the engine quotes in its message reads as stored.
TEST_F(TiposDeErro, ValorDeColunaUtf8NaMensagem) {
  const auto e = Roda(u"SELECT CAST(U AS INTEGER) FROM FILHO");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->Tipo(), TipoDeErro::ValorInvalido);
  EXPECT_TRUE(texto::Contem(e->Mensagem(), u"\"Ação\"")) << texto::ParaUtf8(e->Mensagem());
}

// The layer's own errors have no engine kind.
TEST_F(TiposDeErro, ErroDaCamadaNaoTemTipoDoMotor) {
  EIBError e(u"texto", -1, 0);
  EXPECT_EQ(e.Tipo(), TipoDeErro::Outro);
  EXPECT_FALSE(LoginRecusado(e));
  e.SetTipo(TipoDeErro::LoginRecusado);
  EXPECT_TRUE(LoginRecusado(e));
  EXPECT_EQ(e.ForaDoBloco().Tipo(), TipoDeErro::LoginRecusado);
}

// Opening a file: the kind says what is wrong, and the path in the engine's
// text reads as the operator gave it, accents and all.
TEST(TiposDeErroAoAbrir, CaminhoComAcentosNaMensagem) {
  apoio::PastaTemporaria pasta;
  const fs::path pastaAcentuada = pasta.Caminho() / "Ação teste";
  fs::create_directories(pastaAcentuada);
  const fs::path inexistente = pastaAcentuada / "NÃOEXISTE.FB";
  const fs::path bloqueado = pastaAcentuada / "VESTREL.FB";
  apoio::CriaBanco(bloqueado, 1);
  fs::permissions(bloqueado, fs::perms::none);

  struct Caso {
    fs::path arquivo;
    TipoDeErro tipo;
  };
  for (const Caso& c : {Caso{inexistente, TipoDeErro::ArquivoInexistente}, Caso{bloqueado, TipoDeErro::SemPermissao}}) {
    SCOPED_TRACE(c.arquivo.string());
    apoio::Conexao con;
    const auto e = ErroDe([&] { con.Abre(c.arquivo); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Tipo(), c.tipo) << texto::ParaUtf8(e->Mensagem());
    EXPECT_FALSE(RecusaDaLinha(e->Tipo()));
    // The engine names the file by its full path or as given.
    EXPECT_TRUE(texto::Contem(e->Mensagem(), texto::DeUtf8(c.arquivo.filename().string())))
        << texto::ParaUtf8(e->Mensagem());
    EXPECT_TRUE(texto::Contem(e->Mensagem(), u"Ação teste")) << texto::ParaUtf8(e->Mensagem());
    EXPECT_FALSE(texto::Contem(e->Mensagem(), u"AÃ§Ã£o")) << texto::ParaUtf8(e->Mensagem());
  }
}

}  // namespace
