/*
 * Reads every row of RECDB004 from the source database and writes each client that has a name into
 * CLIENTE, with a matching COMPCLIE row, in the destination. BuscaClientesBDOrigem opens the
 * source query. PreencheDadosClientes then empties both destination tables and attaches one shared
 * row writer to the client, complement and city converters. It walks the source rows through
 * PercorreOrigem, filling the converters from each row's fields. The run supplies the switches and
 * the report that counts written and skipped rows.
 */
#include "clientes/ClientesController.h"

#include "clientes/Cliente.h"
#include "clientes/ComplClientes.h"
#include "comum/InterfaceUsuario.h"
#include "comum/Texto.h"
#include "conversao/AvisosDeQualidade.h"
#include "conversao/LoteDeGravacao.h"
#include "conversao/PercorreOrigem.h"
#include "conversao/Relatorio.h"
#include "conversao/classConversao.h"

// Clearing first lets a query object that already holds SQL be reused. Every field name that the
// row callback passes to campo is in this column list. The same query object comes back, opened.
TIBQuery& TClassPreencheDadosClientes::BuscaClientesBDOrigem(TIBQuery& qryBusca) {
  qryBusca.SQL().Clear();
  qryBusca.SQL().SetText(
      u" SELECT CODIGO, PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, CPF, CELULAR, FONE, FAX, BLOQUEADO, EMAIL, "
      u"CONTATO, IE, DT_CADASTRO, DT_NASC, ENDERECO, BAIRRO, UF, CEP, NUMEROCASA, NOME_PAI, NOME_MAE, ESTADO_CIVIL, "
      u"OBS, CIDADE FROM RECDB004 ");
  qryBusca.Open();
  return qryBusca;
}

void TClassPreencheDadosClientes::PreencheDadosClientes(TIBDatabase& DbOrigem, TIBDatabase& DbDestino) {
  TRodada propria;
  // Uses the run borrowed at construction when there is one; otherwise a local run that lasts only
  // for this call.
  TRodada& rodada = rodada_ ? *rodada_ : propria;
  rodada.ProcessaEventosPendentes();
  TConverteCliente ConverteClientes(&DbDestino, &rodada);
  TConverteCompClie ConverteCompClientes(&DbDestino, &rodada);
  TConversao FConversao(&DbDestino, &rodada);
  TIBQuery qryBusca;
  qryBusca.SetDatabase(&DbOrigem);

  // The source rows are opened first: a table that cannot be read leaves the
  // destination's tables as they were.
  BuscaClientesBDOrigem(qryBusca);
  ConverteClientes.LimpaTabela();
  ConverteCompClientes.LimpaTabela();
  // Every statement of the client rows with their complements goes through
  // the table's row writer: in blocks, and each row watched when the run
  // goes past refused rows.
  TLoteDeGravacao lote(DbDestino, rodada, rodada.opcoes.linhasPorLote);
  ConverteClientes.UsaLote(&lote);
  ConverteCompClientes.UsaLote(&lote);
  FConversao.UsaLote(&lote);
  // Reads the named field of whichever source row PercorreOrigem currently has the query on.
  auto campo = [&qryBusca](const char16_t* nome) { return qryBusca.FieldByName(nome).AsString(); };
  PercorreOrigem(qryBusca, u"Clientes", u"CODIGO", rodada, &lote, [&] {
    const std::u16string cidade = campo(u"CIDADE");
    const std::u16string uf = campo(u"UF");
    const bool temCidade = !texto::Trim(cidade).empty();
    // Each of the three codes comes from this row's own CIDADE; a blank CIDADE
    // gives empty codes, never those of an earlier skipped row.
    auto codigoCidade = [&]() -> std::u16string { return temCidade ? FConversao.FCidade(cidade, uf) : u""; };

    ConverteClientes.SetCodCliente(campo(u"CODIGO"));
    ConverteClientes.SetNome(campo(u"RAZAO_SOCIAL"));
    ConverteClientes.SetNomeFantasia(campo(u"NOME_FANTASIA"));
    ConverteClientes.SetPessoa_FJ(campo(u"PESSOA"));
    const std::u16string cpf = campo(u"CPF");
    // CPF wins only if something is left after FRemoveCaracter and Trim; otherwise CGC is used.
    // When CPF wins, the raw CPF text, not the stripped one, goes to SetCgcCpf.
    if (!texto::Trim(TConversao::FRemoveCaracter(cpf)).empty()) {
      ConverteClientes.SetCgcCpf(cpf);
    } else {
      ConverteClientes.SetCgcCpf(campo(u"CGC"));
    }
    ConverteClientes.SetCelular(campo(u"CELULAR"));
    ConverteClientes.SetFone(campo(u"FONE"));
    ConverteClientes.SetFax(campo(u"FAX"));
    ConverteClientes.SetCliBloqueado(campo(u"BLOQUEADO"));
    ConverteClientes.SetEmail(campo(u"EMAIL"));
    ConverteClientes.SetContato(campo(u"CONTATO"));
    ConverteClientes.SetInscEst(campo(u"IE"));
    ConverteClientes.SetDT_Cadastro(campo(u"DT_CADASTRO"));
    ConverteClientes.SetDT_Nascimento(campo(u"DT_NASC"));
    ConverteClientes.SetEndereco(campo(u"ENDERECO"));
    ConverteClientes.SetBairro(campo(u"BAIRRO"));
    ConverteClientes.SetEstado(uf);
    // codigoCidade runs once for each of the main, delivery and billing addresses, so there are
    // three FCidade lookups with the same city and state. The delivery and billing fields copy the
    // main address fields.
    ConverteClientes.SetCodCidade(codigoCidade());
    ConverteClientes.SetCep(campo(u"CEP"));
    ConverteClientes.SetEnderecoEntr(campo(u"ENDERECO"));
    ConverteClientes.SetBairroEntr(campo(u"BAIRRO"));
    ConverteClientes.SetEstadoEntr(uf);
    ConverteClientes.SetCodCidadeEntr(codigoCidade());
    ConverteClientes.SetCepEntr(campo(u"CEP"));
    ConverteClientes.SetEnderecoCob(campo(u"ENDERECO"));
    ConverteClientes.SetBairroCob(campo(u"BAIRRO"));
    ConverteClientes.SetEstadoCob(uf);
    ConverteClientes.SetCodCidadeCob(codigoCidade());
    ConverteClientes.SetCepCob(campo(u"CEP"));
    // The complement is keyed on the code as SetCodCliente normalised it, not on the raw CODIGO.
    ConverteCompClientes.SetCodcliente(ConverteClientes.CodCliente());
    ConverteCompClientes.SetEnderecoNfe(campo(u"ENDERECO"));
    ConverteCompClientes.SetNumeroNfe(campo(u"NUMEROCASA"));
    ConverteClientes.SetCampoLivre3(campo(u"NOME_PAI"));
    ConverteClientes.SetCampoLivre4(campo(u"NOME_MAE"));
    ConverteClientes.SetCampoLivre5(campo(u"ESTADO_CIVIL"));
    // Every converted client is written as active, whatever BLOQUEADO holds.
    ConverteClientes.SetAtivo(u"S");
    ConverteClientes.SetObservacao(campo(u"OBS"));

    // The test runs on the name after SetNome's rule, so a name made only of quotes or blanks
    // counts as missing.
    if (!texto::Trim(ConverteClientes.Nome()).empty()) {
      // The values as they are written (the insert resets the converter);
      // a row the destination refuses takes its warnings with it.
      qualidade::AvisaDoCadastro(rodada.relatorio, qualidade::kColunasDeCliente, ConverteClientes.CgcCpf(),
                                 ConverteClientes.Cep(), ConverteClientes.Estado(), ConverteClientes.Email());
      // The city check runs only when the run's codigosIbge switch is on; it uses the raw CIDADE
      // and UF.
      if (rodada.opcoes.codigosIbge) qualidade::CidadeDoCadastro(rodada.relatorio, u"CLIENTE.CODCIDADE", cidade, uf);
      // The client row is written before its complement, and each write is counted once for its
      // table in the report.
      ConverteClientes.ExecutaSql(1);
      rodada.relatorio.Gravou(u"CLIENTE");
      ConverteCompClientes.ExecutaSql();
      rodada.relatorio.Gravou(u"COMPCLIE");
    } else {
      // A skipped row writes nothing to either table.
      rodada.relatorio.Ignorou(relatorio::motivos::SemNome);
    }
  });
}
