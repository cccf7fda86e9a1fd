-- Geração de Modelo físico
-- Sql ANSI 2003 - Quadrix.



CREATE TABLE Cliente (
id INTEGER NOT NULL PRIMARY KEY,
nome VARCHAR(50) NOT NULL
);

CREATE TABLE Pedido (
numero INTEGER NOT NULL PRIMARY KEY,
cliente_id INTEGER,
FOREIGN KEY(cliente_id) REFERENCES Cliente (id) ON DELETE CASCADE
);
