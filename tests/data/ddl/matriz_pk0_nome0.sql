-- Geração de Modelo físico
-- Sql ANSI 2003 - Quadrix.

/* Por: Equipe * / DROP TABLE x; / **/


CREATE TABLE Cliente (
id INTEGER NOT NULL,
nome VARCHAR(60) NOT NULL,
email VARCHAR(80)
);

CREATE TABLE Produto (
codigo INTEGER NOT NULL,
versao INTEGER NOT NULL,
preco NUMERIC(10,2),
CHECK (preco >= 0));

CREATE TABLE "Pessoa+Endereco" (
id INTEGER NOT NULL,
"x (a int); DROP TABLE y; --" VARCHAR(20),
"order" INTEGER,
"diz ""oi""" INTEGER
);

CREATE TABLE Pedido (
numero INTEGER NOT NULL,
cliente_id INTEGER,
pessoa INTEGER
);

CREATE TABLE Item (
pedido INTEGER NOT NULL,
linha INTEGER NOT NULL,
prod_versao INTEGER,
prod_codigo INTEGER
);

ALTER TABLE Cliente ADD PRIMARY KEY(id);
ALTER TABLE Produto ADD PRIMARY KEY(codigo,versao);
ALTER TABLE "Pessoa+Endereco" ADD PRIMARY KEY(id);
ALTER TABLE Pedido ADD PRIMARY KEY(numero);
ALTER TABLE Item ADD PRIMARY KEY(pedido,linha);
ALTER TABLE Pedido ADD FOREIGN KEY(cliente_id) REFERENCES Cliente (id) ON UPDATE RESTRICT ON DELETE CASCADE;
ALTER TABLE Pedido ADD FOREIGN KEY(pessoa) REFERENCES "Pessoa+Endereco" (id) ON DELETE SET NULL;
ALTER TABLE Item ADD FOREIGN KEY(pedido) REFERENCES Pedido (numero) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE Item ADD FOREIGN KEY(prod_codigo,prod_versao) REFERENCES Produto (codigo,versao) ON DELETE SET DEFAULT;