<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddFiles</name>
    <message>
        <source>Add File(s) - Use Ctrl &amp; Shift to select multiple files</source>
        <translation>Datei(en) hinzufügen – mehrere Dateien mit Strg und Umschalt auswählen</translation>
    </message>
    <message>
        <source>PDF Files (%1)</source>
        <extracomment>The file dialog&apos;s filter; %1 is the pattern and stays as it is.</extracomment>
        <translation>PDF-Dateien (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.</source>
        <translation>Sie haben zu viele Dateien zum Hinzufügen ausgewählt.</translation>
    </message>
    <message>
        <source>Please try adding via the &quot;Add All&quot; button.</source>
        <extracomment>&quot;Add All&quot; names the button &quot;Add All PDF File(s) In Folder&quot;.</extracomment>
        <translation>Bitte fügen Sie sie mit der Schaltfläche „Alle PDFs im Ordner hinzufügen“ hinzu.</translation>
    </message>
</context>
<context>
    <name>AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Dateiendung der zu ladenden Dateien eingeben:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <extracomment>What to type: * and the extensions stay as they are.</extracomment>
        <translation>(* für alle Dateien, txt für alle txt-Dateien, doc für alle doc-Dateien usw.)</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte wählen Sie einen Ordner:</translation>
    </message>
</context>
<context>
    <name>BatchReport</name>
    <message>
        <source>The tool ran out of memory or crashed.</source>
        <translation>Dem Werkzeug ist der Speicher ausgegangen, oder es ist abgestürzt.</translation>
    </message>
    <message>
        <source>The file is too large for the memory available.</source>
        <translation>Die Datei ist zu groß für den verfügbaren Speicher.</translation>
    </message>
    <message>
        <source>The tool could not be started: %1</source>
        <translation>Das Werkzeug konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The tool was stopped before it ended.</source>
        <translation>Das Werkzeug wurde angehalten, bevor es fertig war.</translation>
    </message>
    <message>
        <source>The tool could not be started: exit code %1</source>
        <translation>Das Werkzeug konnte nicht gestartet werden: Exit-Code %1</translation>
    </message>
    <message>
        <source>The tool wrote no output file.</source>
        <translation>Das Werkzeug hat keine Ausgabedatei geschrieben.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed:</source>
        <extracomment>%1 files not made of %n files in the run.</extracomment>
        <translation>
            <numerusform>Bei %1 von %n Datei ist die Verarbeitung fehlgeschlagen:</numerusform>
            <numerusform>Bei %1 von %n Dateien ist die Verarbeitung fehlgeschlagen:</numerusform>
        </translation>
    </message>
    <message>
        <source>Every page showed only pictures: their recognised text is shown instead.</source>
        <translation>Jede Seite zeigte nur Bilder: stattdessen wird ihr erkannter Text gezeigt.</translation>
    </message>
    <message>
        <source>Every page showed only pictures; the copy is blank.</source>
        <translation>Jede Seite zeigte nur Bilder; die Kopie ist leer.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last of several page ranges: &quot;1-3, 5 and 7&quot;.</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Page %1 of %2 showed only pictures: its recognised text is shown instead.</source>
        <translation>Seite %1 von %2 zeigte nur Bilder: stattdessen wird ihr erkannter Text gezeigt.</translation>
    </message>
    <message>
        <source>Page %1 of %2 showed only pictures; it is blank in the copy.</source>
        <translation>Seite %1 von %2 zeigte nur Bilder; in der Kopie ist sie leer.</translation>
    </message>
    <message>
        <source>Pages %1 of %2 showed only pictures: their recognised text is shown instead.</source>
        <translation>Die Seiten %1 von %2 zeigten nur Bilder: stattdessen wird ihr erkannter Text gezeigt.</translation>
    </message>
    <message>
        <source>Pages %1 of %2 showed only pictures; they are blank in the copy.</source>
        <translation>Die Seiten %1 von %2 zeigten nur Bilder; in der Kopie sind sie leer.</translation>
    </message>
    <message>
        <source>%1 before, %2 after</source>
        <translation>vorher %1, nachher %2</translation>
    </message>
    <message>
        <source>%1 before, %2 after (%3 % smaller)</source>
        <extracomment>The sizes of the written copies: %1 before, %2 after, %3 per cent.</extracomment>
        <translation>vorher %1, nachher %2 (%3 % kleiner)</translation>
    </message>
    <message>
        <source>%1 before, %2 after (%3 % larger)</source>
        <translation>vorher %1, nachher %2 (%3 % größer)</translation>
    </message>
    <message>
        <source>%1 before, %2 after.</source>
        <translation>Vorher %1, nachher %2.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <extracomment>The counts of a stopped run: files written, failed, never begun.</extracomment>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>%1 written, %2 failed, %3 not processed.</source>
        <translation>%1 geschrieben, %2 fehlgeschlagen, %3 nicht verarbeitet.</translation>
    </message>
    <message numerus="yes">
        <source>%n copies written: %1.</source>
        <extracomment>%1 gives the sizes (&quot;412 MB before, 18 MB after (96 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>%n Kopie geschrieben: %1.</numerusform>
            <numerusform>%n Kopien geschrieben: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not processed</source>
        <translation>Nicht verarbeitet</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>The tool is not available: it could not be placed</source>
        <translation>Das Werkzeug ist nicht verfügbar: Es konnte nicht bereitgestellt werden</translation>
    </message>
    <message>
        <source>The tool is not available: %1</source>
        <translation>Das Werkzeug ist nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>Der Ordner existiert nicht. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Please choose where to save the results.</source>
        <translation>Bitte wählen Sie, wo die Ergebnisse gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>The list was cleared before this file was processed.</source>
        <translation>Die Liste wurde geleert, bevor diese Datei verarbeitet wurde.</translation>
    </message>
    <message>
        <source>No place to save the result is chosen.</source>
        <translation>Es ist kein Speicherort für das Ergebnis gewählt.</translation>
    </message>
    <message>
        <source>The output folder does not exist.</source>
        <translation>Der Ausgabeordner existiert nicht.</translation>
    </message>
    <message>
        <source>Its result would replace the result of %1 made in this run.</source>
        <translation>Das Ergebnis würde das in diesem Durchlauf erstellte Ergebnis von %1 ersetzen.</translation>
    </message>
    <message>
        <source>Its result would replace the listed file %1.</source>
        <translation>Das Ergebnis würde die aufgelistete Datei %1 ersetzen.</translation>
    </message>
    <message>
        <source>The tool run was interrupted.</source>
        <translation>Der Lauf des Werkzeugs wurde unterbrochen.</translation>
    </message>
    <message>
        <source>No program was named.</source>
        <translation>Es wurde kein Programm angegeben.</translation>
    </message>
    <message>
        <source>The run was stopped before this file was processed.</source>
        <translation>Der Lauf wurde angehalten, bevor diese Datei verarbeitet wurde.</translation>
    </message>
    <message>
        <source>It was added after the list was cleared; it stays listed for the next run.</source>
        <translation>Die Datei wurde hinzugefügt, nachdem die Liste geleert wurde; sie bleibt für den nächsten Lauf in der Liste.</translation>
    </message>
    <message>
        <source>It cannot be opened: its name is not valid UTF-8.</source>
        <translation>Die Datei kann nicht geöffnet werden, da ihr Name kein gültiges UTF-8 ist.</translation>
    </message>
    <message>
        <source>The result could not be given its name: %1</source>
        <translation>Das Ergebnis konnte seinen Namen nicht erhalten: %1</translation>
    </message>
    <message>
        <source>the folder %1 may not run programs</source>
        <extracomment>Said after &quot;The tool is not available: &quot;.</extracomment>
        <translation>im Ordner %1 dürfen keine Programme ausgeführt werden</translation>
    </message>
    <message>
        <source>The tool is not available: %1.</source>
        <translation>Das Werkzeug ist nicht verfügbar: %1.</translation>
    </message>
    <message>
        <source>The tool is not available: %1, and %2.</source>
        <extracomment>%2 says why the tool cannot run from memory either (&quot;the tool cannot be run from memory: ...&quot;), its first letter made small.</extracomment>
        <translation>Das Werkzeug ist nicht verfügbar: %1, und %2.</translation>
    </message>
    <message>
        <source>It is protected by a password and was skipped.</source>
        <translation>Die Datei ist durch ein Passwort geschützt und wurde übersprungen.</translation>
    </message>
    <message>
        <source>It is protected by a password, and no password given opens it.</source>
        <translation>Die Datei ist durch ein Passwort geschützt, und keines der angegebenen Passwörter öffnet sie.</translation>
    </message>
    <message>
        <source>It is protected by a password, and none was given.</source>
        <translation>Die Datei ist durch ein Passwort geschützt, und es wurde keines angegeben.</translation>
    </message>
    <message numerus="yes">
        <source>%n files do not allow changes by their author&apos;s settings. Make image-free copies anyway? The copies keep the same restrictions.</source>
        <extracomment>Asked once per run, after the other files; No keeps the files as they are.</extracomment>
        <translation>
            <numerusform>%n Datei erlaubt nach den Einstellungen ihres Urhebers keine Änderungen. Trotzdem eine Kopie ohne Bilder erstellen? Die Kopie behält dieselben Einschränkungen.</numerusform>
            <numerusform>%n Dateien erlauben nach den Einstellungen ihrer Urheber keine Änderungen. Trotzdem Kopien ohne Bilder erstellen? Die Kopien behalten dieselben Einschränkungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Its author&apos;s settings do not allow changes.</source>
        <translation>Die Einstellungen des Urhebers erlauben keine Änderungen.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>paths</source>
        <extracomment>The name of the arguments in the help, as in &quot;[paths...]&quot;.</extracomment>
        <translation>Pfade</translation>
    </message>
    <message>
        <source>PDF files and folders to list.</source>
        <translation>Aufzulistende PDF-Dateien und Ordner.</translation>
    </message>
    <message>
        <source>Licence: %1 (GNU General Public License, version 3 or later)</source>
        <extracomment>%1 is the licence&apos;s SPDX identifier and stays as it is; the licence&apos;s name is its own and stays English.</extracomment>
        <translation>Lizenz: %1 (GNU General Public License, Version 3 oder später)</translation>
    </message>
    <message>
        <source>Show the version and licence and exit.</source>
        <translation>Die Version und die Lizenz anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Process the paths without a window and exit: each file that fails is named on stderr with the reason, then a summary line. Exit status 0 when every file was written, 1 when any failed, 2 for a usage error.</source>
        <translation>Die Pfade ohne Fenster verarbeiten und beenden: Jede fehlgeschlagene Datei wird mit dem Grund auf stderr genannt, danach folgt eine Zusammenfassung. Exit-Status 0, wenn jede Datei geschrieben wurde, 1, wenn eine fehlschlug, 2 bei falschem Aufruf.</translation>
    </message>
    <message>
        <source>With --run: save results to this folder.</source>
        <translation>Mit --run: Ergebnisse in diesem Ordner speichern.</translation>
    </message>
    <message>
        <source>DIR</source>
        <extracomment>The value of --output-folder in the help, as in &quot;--output-folder &lt;DIR&gt;&quot;.</extracomment>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>With --run: save results in the folder of each original file. With neither option the choice stored by the window is used.</source>
        <translation>Mit --run: Ergebnisse im Ordner der jeweiligen Originaldatei speichern. Ohne beide Optionen gilt die im Fenster gespeicherte Wahl.</translation>
    </message>
    <message>
        <source>With --run: name each written result on stdout.</source>
        <translation>Mit --run: jedes geschriebene Ergebnis auf stdout nennen.</translation>
    </message>
    <message>
        <source>Makes copies of PDF files without their images.
The files and folders given are listed in the window as if dropped
on its list: files as given, folders with the files of their tree.
With --run the same batch runs without a window, for scripts.</source>
        <extracomment>Lines of at most 80 characters.</extracomment>
        <translation>Erstellt Kopien von PDF-Dateien ohne ihre Bilder.
Die angegebenen Dateien und Ordner kommen in die Liste des Fensters, als wären
sie dort abgelegt: Dateien wie angegeben, Ordner mit allen Dateien darunter.
Mit --run läuft derselbe Stapel ohne Fenster, für Skripte.</translation>
    </message>
    <message>
        <source>%1 is used with --run.</source>
        <extracomment>%1 is an option&apos;s name (&quot;--verbose&quot;).</extracomment>
        <translation>%1 wird mit --run verwendet.</translation>
    </message>
    <message>
        <source>--output-folder and --beside-originals exclude each other.</source>
        <translation>--output-folder und --beside-originals schließen einander aus.</translation>
    </message>
    <message>
        <source>--output-folder needs a folder.</source>
        <translation>--output-folder braucht einen Ordner.</translation>
    </message>
    <message>
        <source>--run needs files or folders to process.</source>
        <translation>--run braucht zu verarbeitende Dateien oder Ordner.</translation>
    </message>
    <message>
        <source>This build of Tarnwell has no window; use --run to make copies.</source>
        <translation>Diese Ausgabe von Tarnwell hat kein Fenster; nutzen Sie --run, um Kopien zu erstellen.</translation>
    </message>
    <message>
        <source>With --run: end each result named and each &quot;PATH: reason&quot; line with a NUL byte instead of a line break, for names that hold any character.</source>
        <translation>Mit --run: jedes genannte Ergebnis und jede Zeile „PFAD: Grund“ mit einem NUL-Byte statt eines Zeilenumbruchs beenden, für Namen mit beliebigen Zeichen.</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2.</source>
        <extracomment>%1 is --help or --version, %2 the other option given.</extracomment>
        <translation>%1 kann nicht mit %2 kombiniert werden.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <extracomment>%1 is the program&apos;s name as the user typed it.</extracomment>
        <translation>Siehe &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Tarnwell needs a desktop session (no display was found). To make copies without a window, use: tarnwell --run ...</source>
        <translation>Tarnwell braucht eine Desktop-Sitzung (es wurde keine Anzeige gefunden). Um Kopien ohne Fenster zu erstellen, verwenden Sie: tarnwell --run ...</translation>
    </message>
    <message>
        <source>With --run: try the passwords in FILE, one a line, on protected files. FILE must not be readable by others.</source>
        <translation>Mit --run: die Passwörter in DATEI, eines je Zeile, bei geschützten Dateien versuchen. DATEI darf für andere nicht lesbar sein.</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>The value of --password-file in the help, as in &quot;--password-file &lt;FILE&gt;&quot;.</extracomment>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>With --run: ask on the terminal for the password of a protected file, without showing it.</source>
        <translation>Mit --run: im Terminal nach dem Passwort einer geschützten Datei fragen, ohne es anzuzeigen.</translation>
    </message>
    <message>
        <source>With --run: copy files whose author&apos;s settings do not allow changes; the copies keep the same restrictions.</source>
        <translation>Mit --run: Dateien kopieren, deren Urheber keine Änderungen erlaubt; die Kopien behalten dieselben Einschränkungen.</translation>
    </message>
    <message>
        <source>--password-file: %1 is no file.</source>
        <translation>--password-file: %1 ist keine Datei.</translation>
    </message>
    <message>
        <source>--password-file: %1 may be read by others; make it readable by you alone (chmod 600).</source>
        <translation>--password-file: %1 ist für andere lesbar; machen Sie sie nur für sich lesbar (chmod 600).</translation>
    </message>
    <message>
        <source>With --run: on pages that showed only pictures (scans), show their recognised text instead of leaving them blank.</source>
        <translation>Mit --run: auf Seiten, die nur Bilder zeigten (Scans), deren erkannten Text zeigen, statt sie leer zu lassen.</translation>
    </message>
</context>
<context>
    <name>DetailedMessageBox</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the message with every file and its reason</source>
        <translation>Die Meldung mit jeder Datei und ihrem Grund kopieren</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A file and why it was not made.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>in %1at line %2</source>
        <extracomment>%1 names a place in the program (kept as it is, ends with a blank), %2 the number of the failed step.</extracomment>
        <translation>in %1in Zeile %2</translation>
    </message>
    <message>
        <source>%1at line %2</source>
        <extracomment>%1 names a place in the program (kept as it is, ends with a blank), %2 the number of the failed step.</extracomment>
        <translation>%1in Zeile %2</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Bitte senden Sie ein Bildschirmfoto dieser Meldung per E-Mail an %1</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The desktop folder cannot be found</source>
        <translation>Der Schreibtischordner wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
</context>
<context>
    <name>FolderWalk</name>
    <message numerus="yes">
        <source>%n earlier results (names ending in _NoImg beside their originals) were left out.</source>
        <translation>
            <numerusform>%n früheres Ergebnis (ein Name auf _NoImg neben seinem Original) wurde ausgelassen.</numerusform>
            <numerusform>%n frühere Ergebnisse (Namen auf _NoImg neben ihren Originalen) wurden ausgelassen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <extracomment>| is the divider at the right end of the list&apos;s header.</extracomment>
        <translation>Ziehen Sie Dateien hierher. Ein Doppelklick entfernt einen Eintrag. Ziehen Sie die Linie | nach rechts aus dem Fenster, um die ganzen Namen zu sehen.</translation>
    </message>
    <message>
        <source>Add PDF File(s)</source>
        <translation>PDF-Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Add All PDF File(s) In Folder</source>
        <translation>Alle PDFs im Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Beispieldateien laden</translation>
    </message>
    <message>
        <source>Start Removing</source>
        <translation>Bilder entfernen</translation>
    </message>
    <message>
        <source>Save Option</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>Save results to this folder:</source>
        <translation>In diesem Ordner speichern:</translation>
    </message>
    <message>
        <source>Save results in folder of original file</source>
        <translation>Im Ordner des Originals speichern</translation>
    </message>
    <message>
        <source>PDF File(s)</source>
        <translation>PDF-Datei(en)</translation>
    </message>
    <message>
        <source>Cannot read the skin %1: %2</source>
        <translation>Das Design %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Invalid picture: %1</source>
        <translation>Ungültiges Bild: %1</translation>
    </message>
    <message>
        <source>The PDF files to process, in this order. Delete removes the selected file.</source>
        <translation>Die zu verarbeitenden PDF-Dateien in dieser Reihenfolge. Entf entfernt die ausgewählte Datei.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Where the results are saved</source>
        <translation>Wo die Ergebnisse gespeichert werden</translation>
    </message>
    <message>
        <source>Results go to the folder named below</source>
        <translation>Die Ergebnisse kommen in den unten genannten Ordner</translation>
    </message>
    <message>
        <source>Each result goes beside its original file</source>
        <translation>Jedes Ergebnis kommt neben seine Originaldatei</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Output folder path</source>
        <translation>Pfad des Ausgabeordners</translation>
    </message>
    <message>
        <source>The folder the results are saved to</source>
        <translation>Der Ordner, in dem die Ergebnisse gespeichert werden</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Stop the run after the current file?</source>
        <translation>Den Lauf nach der aktuellen Datei anhalten?</translation>
    </message>
    <message>
        <source>Files not processed yet stay in the list and are named at the end.</source>
        <translation>Noch nicht verarbeitete Dateien bleiben in der Liste und werden am Ende genannt.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Add PDF File(s)...</source>
        <translation>PDF-Datei(en) hinzufügen...</translation>
    </message>
    <message>
        <source>Add All PDF File(s) In Folder...</source>
        <translation>Alle PDFs im Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Keep scanned text visible</source>
        <translation>Gescannten Text sichtbar lassen</translation>
    </message>
    <message>
        <source>On pages that showed only pictures (scans), show their recognised text in the copy instead of leaving them blank.</source>
        <translation>Auf Seiten, die nur Bilder zeigten (Scans), in der Kopie deren erkannten Text zeigen, statt sie leer zu lassen.</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About Tarnwell</source>
        <translation>Über Tarnwell</translation>
    </message>
    <message>
        <source>Tarnwell %1

Makes copies of PDF files without their images.

Free software under the GNU General Public License, version 3 or later (%2); there is no warranty.

Settings: %3
Tool folder: %4</source>
        <extracomment>%1 the version; %2 the licence&apos;s SPDX identifier, which stays as it is; %3 the settings file; %4 the folder the PDF tool is placed in for each run.</extracomment>
        <translation>Tarnwell %1

Erstellt Kopien von PDF-Dateien ohne ihre Bilder.

Freie Software unter der GNU General Public License, Version 3 oder später (%2); es gibt keine Gewährleistung.

Einstellungen: %3
Ordner des Werkzeugs: %4</translation>
    </message>
</context>
<context>
    <name>HeadlessRun</name>
    <message>
        <source>--output-folder: %1 is no existing folder.</source>
        <translation>--output-folder: %1 ist kein vorhandener Ordner.</translation>
    </message>
    <message>
        <source>no place for the results is chosen in the settings; give --output-folder DIR or --beside-originals.</source>
        <translation>in den Einstellungen ist kein Speicherort für die Ergebnisse gewählt; geben Sie --output-folder ORDNER oder --beside-originals an.</translation>
    </message>
    <message>
        <source>the output folder in the settings, %1, does not exist; give --output-folder DIR or --beside-originals.</source>
        <translation>der Ausgabeordner aus den Einstellungen, %1, existiert nicht; geben Sie --output-folder ORDNER oder --beside-originals an.</translation>
    </message>
    <message numerus="yes">
        <source>stopped: %1 of %n files written, %2 failed, %3 not processed.</source>
        <extracomment>%1 files written of %n listed, %2 failed, %3 not processed.</extracomment>
        <translation>
            <numerusform>angehalten: %1 von %n Datei geschrieben, %2 fehlgeschlagen, %3 nicht verarbeitet.</numerusform>
            <numerusform>angehalten: %1 von %n Dateien geschrieben, %2 fehlgeschlagen, %3 nicht verarbeitet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed; %2 written.</source>
        <extracomment>%1 files not made of %n files, %2 files written.</extracomment>
        <translation>
            <numerusform>bei %1 von %n Datei ist die Verarbeitung fehlgeschlagen; %2 geschrieben.</numerusform>
            <numerusform>bei %1 von %n Dateien ist die Verarbeitung fehlgeschlagen; %2 geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>The tool could not run.</source>
        <translation>Das Werkzeug konnte nicht laufen.</translation>
    </message>
    <message>
        <source>--ask-password needs a terminal on standard input.</source>
        <translation>--ask-password braucht ein Terminal als Standardeingabe.</translation>
    </message>
    <message>
        <source>--password-file: %1 cannot be read.</source>
        <translation>--password-file: %1 kann nicht gelesen werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n other files in the folders were left out: their names do not end in .pdf.</source>
        <translation>
            <numerusform>%n weitere Datei in den Ordnern wurde ausgelassen: ihr Name endet nicht auf .pdf.</numerusform>
            <numerusform>%n weitere Dateien in den Ordnern wurden ausgelassen: ihre Namen enden nicht auf .pdf.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped: %1 of %n files written, %2 failed, %3 not processed; %4.</source>
        <extracomment>%1 files written of %n listed, %2 failed, %3 not processed; %4 gives the sizes of what was written (&quot;4 MB before, 1 MB after (75 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>angehalten: %1 von %n Datei geschrieben, %2 fehlgeschlagen, %3 nicht verarbeitet; %4.</numerusform>
            <numerusform>angehalten: %1 von %n Dateien geschrieben, %2 fehlgeschlagen, %3 nicht verarbeitet; %4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files written: %1.</source>
        <extracomment>%1 gives the sizes (&quot;412 MB before, 18 MB after (96 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>%n Datei geschrieben: %1.</numerusform>
            <numerusform>%n Dateien geschrieben: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed; %2 written: %3.</source>
        <extracomment>%3 gives the sizes of what was written (&quot;4 MB before, 1 MB after (75 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>bei %1 von %n Datei ist die Verarbeitung fehlgeschlagen; %2 geschrieben: %3.</numerusform>
            <numerusform>bei %1 von %n Dateien ist die Verarbeitung fehlgeschlagen; %2 geschrieben: %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OutputOptions</name>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte wählen Sie einen Ordner:</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Skip this file</source>
        <translation>Diese Datei überspringen</translation>
    </message>
    <message>
        <source>Skip all protected files</source>
        <translation>Alle geschützten Dateien überspringen</translation>
    </message>
    <message>
        <source>%1 is protected by a password. Enter it to make an image-free copy:</source>
        <translation>%1 ist durch ein Passwort geschützt. Geben Sie es ein, um eine Kopie ohne Bilder zu erstellen:</translation>
    </message>
    <message>
        <source>That password does not open %1.</source>
        <translation>Dieses Passwort öffnet %1 nicht.</translation>
    </message>
</context>
<context>
    <name>ProgressBar</name>
    <message>
        <source>Processing: %1</source>
        <translation>Verarbeitung: %1</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>Please wait.. %1</source>
        <translation>Bitte warten … %1</translation>
    </message>
    <message>
        <source>%1, Please wait.. %2</source>
        <extracomment>%1 is the bar&apos;s caption (&quot;Processing: plan.pdf&quot;), %2 counts the waits.</extracomment>
        <translation>%1, bitte warten … %2</translation>
    </message>
</context>
<context>
    <name>SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Möchten Sie den Ordner öffnen, in dem diese Beispieldateien liegen (um sie anzusehen, bevor Sie mit ihnen arbeiten)?</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings file %1 cannot be used: it is a named pipe, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Die Einstellungsdatei %1 kann nicht verwendet werden: Es handelt sich um eine benannte Pipe, nicht um eine normale Datei. Es gelten die Standardeinstellungen, und bis zum nächsten Programmstart wird keine Änderung gespeichert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a folder, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Die Einstellungsdatei %1 kann nicht verwendet werden: Es handelt sich um einen Ordner, nicht um eine normale Datei. Es gelten die Standardeinstellungen, und bis zum nächsten Programmstart wird keine Änderung gespeichert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a socket, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Die Einstellungsdatei %1 kann nicht verwendet werden: Es handelt sich um einen Socket, nicht um eine normale Datei. Es gelten die Standardeinstellungen, und bis zum nächsten Programmstart wird keine Änderung gespeichert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a device, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Die Einstellungsdatei %1 kann nicht verwendet werden: Es handelt sich um ein Gerät, nicht um eine normale Datei. Es gelten die Standardeinstellungen, und bis zum nächsten Programmstart wird keine Änderung gespeichert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is something else, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Die Einstellungsdatei %1 kann nicht verwendet werden: Es handelt sich nicht um eine normale Datei. Es gelten die Standardeinstellungen, und bis zum nächsten Programmstart wird keine Änderung gespeichert.</translation>
    </message>
    <message>
        <source>Cannot save the setting &quot;%1&quot; in %2</source>
        <translation>Die Einstellung „%1“ kann nicht in %2 gespeichert werden</translation>
    </message>
    <message>
        <source>Type mismatch: &quot;%1&quot; is not True, False or a number</source>
        <translation>Typkonflikt: „%1“ ist weder True noch False noch eine Zahl</translation>
    </message>
</context>
<context>
    <name>ToolProvisioning</name>
    <message>
        <source>The tool folder %1 cannot be used: it is a symbolic link</source>
        <translation>Der Werkzeugordner %1 kann nicht verwendet werden: Er ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it is not a folder</source>
        <translation>Der Werkzeugordner %1 kann nicht verwendet werden: Er ist kein Ordner</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: %2</source>
        <translation>Der Werkzeugordner %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>The tool build %1 cannot be read: %2</source>
        <translation>Die eingebaute Werkzeugdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The tool build %1 is empty</source>
        <translation>Die eingebaute Werkzeugdatei %1 ist leer</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: its parent folder cannot be created</source>
        <translation>Der Werkzeugordner %1 kann nicht verwendet werden: Sein übergeordneter Ordner kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it cannot be created</source>
        <translation>Der Werkzeugordner %1 kann nicht verwendet werden: Er kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it belongs to another user</source>
        <translation>Der Werkzeugordner %1 kann nicht verwendet werden: Er gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be made runnable</source>
        <translation>Die Werkzeugdatei %1 kann nicht ausführbar gemacht werden</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be replaced</source>
        <translation>Die Werkzeugdatei %1 kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>There is no room on the disk for the tool file %1.</source>
        <translation>Auf dem Datenträger ist kein Platz für die Werkzeugdatei %1.</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be written: %2</source>
        <translation>Die Werkzeugdatei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The tool cannot be run from memory: %1</source>
        <extracomment>Also shown after &quot;and&quot;, with its first letter made small.</extracomment>
        <translation>Das Werkzeug kann nicht aus dem Speicher ausgeführt werden: %1</translation>
    </message>
</context>
</TS>
