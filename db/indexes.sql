-- Indexes of the supplied database. The program's schema upgrade reads this same list at
-- start-up and creates whichever a database lacks, so a database made by an older version
-- is read as fast as a new one. One "CREATE INDEX name ON table (columns)" a statement.

-- Registry codes: clients, professionals, products, composition items, stock card.
CREATE INDEX IX_CLIENTES_CODIGO ON CLIENTES (CODIGO);
CREATE INDEX IX_VENDEDOR_CODIGO ON VENDEDOR (CODIGO);
CREATE INDEX IX_PRODUTOS_CODIGO ON PRODUTOS (CODIGO);
CREATE INDEX IX_KITPROD_CODIGO ON KITPROD (CODIGO);
CREATE INDEX IX_ESTFIC_CODIGO ON ESTFIC (CODIGO);
-- A sale's stock exits (the commission report finds the cost of what a sale sold).
CREATE INDEX IX_ESTFIC_NFISCAL ON ESTFIC (NFISCAL);
-- A register's stock exits (the cash closing report's items, a reprinted receipt).
CREATE INDEX IX_ESTFIC_CAIXA ON ESTFIC (CAIXA);

-- Open comandas and their lines.
CREATE INDEX IX_CABMESA_MESA ON CABMESA (MESA);
CREATE INDEX IX_MESA_MESA ON MESA (MESA);

-- Sales by note and by cash register; the commission ledger by register and by sale.
CREATE INDEX IX_FATURA_NOTA ON FATURA (NOTA);
CREATE INDEX IX_FATURA_CAIXA ON FATURA (CAIXA);
CREATE INDEX IX_SERVICO_CAIXA ON SERVICO (CAIXA);
CREATE INDEX IX_SERVICO_CONTROLE ON SERVICO (CONTROLE);

-- Receivable titles by number, register of issue, sale and register of settlement; a
-- client's titles and the titles due in a period.
CREATE INDEX IX_RECARQ_DUPLICATA ON RECARQ (DUPLICATA);
CREATE INDEX IX_RECARQ_CAIXA ON RECARQ (CAIXA);
CREATE INDEX IX_RECARQ_NFISCAL ON RECARQ (NFISCAL);
CREATE INDEX IX_RECARQ_CAIXABAIXA ON RECARQ (CAIXABAIXA);
CREATE INDEX IX_RECARQ_CODIGO ON RECARQ (CODIGO);
CREATE INDEX IX_RECARQ_VENCIMENTO ON RECARQ (VENCIMENTO);

-- A register's opening date; the cash closing report reads one register's expenses among
-- years of them.
CREATE INDEX IX_CONTDATA_CAIXA ON CONTDATA (CAIXA);
CREATE INDEX IX_DESPLOJA_CAIXA ON DESPLOJA (CAIXA);

-- The agenda reads one day at a time and looks for a professional's booking at a time.
CREATE INDEX IX_AGENDAMENTO_DIA ON AGENDAMENTO (DATA, FUNCIONARIO_ID, HORA_INICIO);
