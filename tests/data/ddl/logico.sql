-- Geração de Modelo físico
-- Sql ANSI 2003 - Quadrix.



CREATE TABLE Cliente (
id INTEGER PRIMARY KEY,
nome VARCHAR(50) NOT NULL
);

CREATE TABLE Pedido (
numero INTEGER PRIMARY KEY,
cliente_id INTEGER,
FOREIGN KEY(cliente_id) REFERENCES Cliente (id) ON DELETE CASCADE
);
