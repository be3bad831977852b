# Documento catastale con dati censuari ma senza ORDINE-CENSUARIO: né il file
# PREGEO né la stampa di controllo ne scrivono i gruppi.
CTS|1
DATA|11|12|2026
PROTOCOLLO|000124
COMUNE|H501
FOGLIO|12
MAPPALE|345
TECNICO|Rossi|Mario
QUALIFICA|1
PROVINCIA|Roma
OPZIONI|0||0
RIGA|6|||Rilievo per tipo mappale
CENSUARIO|M|S|12|1||345|0|12|5|T|||1|2
CENSUARIO|F|C|12|1||346|0|3|0|T|||1|2
CENSUARIO|A|V|12|1||347|0|1|0|T|||1|2|01|nota
