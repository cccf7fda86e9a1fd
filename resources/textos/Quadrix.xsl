<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- NÃO PREPARADO PARA CONVERSÃO DE ESQUEMA CONCEITUAL -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="ISO-8859-1" indent="yes"/>
  <xsl:strip-space elements="Tabela Campo"/>
  <xsl:template match="/">
    <html>
      <head>
        <title>Modelo convertido XSL</title>
      </head>
      <body>
        <p align="center" style="font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 14px; font-weight: bold">
          <xsl:text>ESQUEMA LÓGICO</xsl:text>
          <xsl:if test="MER/Informacoes/Tipo/@Valor = 'CONCEITUAL'">
            <br/>
            <br/>
            <xsl:text>NÃO PREPARADO PARA CONVERSÃO DE ESQUEMA CONCEITUAL</xsl:text>
          </xsl:if>
        </p>
        <table align="center" width="80%" border="0" cellpadding="0" cellspacing="2" style="font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px; font-weight: bold">
          <xsl:for-each select="MER/Tabelas/Tabela">
            <tr>
              <td>
                <xsl:value-of select="@nome"/>
                <xsl:text> (</xsl:text>
                <xsl:for-each select="Campos/Campo[ApenasSeparador/@Valor = 0]">
                  <span>
                    <xsl:attribute name="style">font-weight: normal</xsl:attribute>
                    <xsl:if test="IsKey/@Valor = -1">
                      <xsl:attribute name="style">font-weight: normal; text-decoration: underline</xsl:attribute>
                    </xsl:if>
                    <xsl:if test="IsFKey/@Valor = -1">
                      <xsl:attribute name="style">font-weight: normal; text-decoration: overline</xsl:attribute>
                    </xsl:if>
                    <xsl:value-of select="@nome"/>
                  </span>
                  <xsl:if test="position() != last()">
                    <xsl:text>, </xsl:text>
                  </xsl:if>
                </xsl:for-each>
                <xsl:text>)</xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
