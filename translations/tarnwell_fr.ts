<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AddFiles</name>
    <message>
        <source>Add File(s) - Use Ctrl &amp; Shift to select multiple files</source>
        <translation>Ajouter des fichiers – Ctrl et Maj pour en sélectionner plusieurs</translation>
    </message>
    <message>
        <source>PDF Files (%1)</source>
        <extracomment>The file dialog&apos;s filter; %1 is the pattern and stays as it is.</extracomment>
        <translation>Fichiers PDF (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.</source>
        <translation>Vous avez sélectionné trop de fichiers à ajouter.</translation>
    </message>
    <message>
        <source>Please try adding via the &quot;Add All&quot; button.</source>
        <extracomment>&quot;Add All&quot; names the button &quot;Add All PDF File(s) In Folder&quot;.</extracomment>
        <translation>Essayez plutôt le bouton «&#xa0;Ajouter les PDF d’un dossier&#xa0;».</translation>
    </message>
</context>
<context>
    <name>AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Saisissez l’extension des fichiers à charger&#xa0;:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <extracomment>What to type: * and the extensions stay as they are.</extracomment>
        <translation>(* pour tous les fichiers, txt pour tous les fichiers txt, doc pour tous les fichiers doc, etc.)</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier&#xa0;:</translation>
    </message>
</context>
<context>
    <name>BatchReport</name>
    <message>
        <source>The tool ran out of memory or crashed.</source>
        <translation>L’outil a manqué de mémoire ou s’est arrêté brutalement.</translation>
    </message>
    <message>
        <source>The file is too large for the memory available.</source>
        <translation>Le fichier est trop volumineux pour la mémoire disponible.</translation>
    </message>
    <message>
        <source>The tool could not be started: %1</source>
        <translation>Impossible de démarrer l’outil&#xa0;: %1</translation>
    </message>
    <message>
        <source>The tool was stopped before it ended.</source>
        <translation>L’outil a été arrêté avant la fin.</translation>
    </message>
    <message>
        <source>The tool could not be started: exit code %1</source>
        <translation>Impossible de démarrer l’outil&#xa0;: code de sortie %1</translation>
    </message>
    <message>
        <source>The tool wrote no output file.</source>
        <translation>L’outil n’a écrit aucun fichier de sortie.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed:</source>
        <extracomment>%1 files not made of %n files in the run.</extracomment>
        <translation>
            <numerusform>Traitement impossible pour %1 fichier sur %n&#xa0;:</numerusform>
            <numerusform>Traitement impossible pour %1 des %n fichiers&#xa0;:</numerusform>
        </translation>
    </message>
    <message>
        <source>Every page showed only pictures: their recognised text is shown instead.</source>
        <translation>Chaque page ne montrait que des images&#xa0;: leur texte reconnu est affiché à la place.</translation>
    </message>
    <message>
        <source>Every page showed only pictures; the copy is blank.</source>
        <translation>Chaque page ne montrait que des images&#xa0;; la copie est vierge.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last of several page ranges: &quot;1-3, 5 and 7&quot;.</extracomment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>Page %1 of %2 showed only pictures: its recognised text is shown instead.</source>
        <translation>La page %1 sur %2 ne montrait que des images&#xa0;: son texte reconnu est affiché à la place.</translation>
    </message>
    <message>
        <source>Page %1 of %2 showed only pictures; it is blank in the copy.</source>
        <translation>La page %1 sur %2 ne montrait que des images&#xa0;; elle est vierge dans la copie.</translation>
    </message>
    <message>
        <source>Pages %1 of %2 showed only pictures: their recognised text is shown instead.</source>
        <translation>Les pages %1 sur %2 ne montraient que des images&#xa0;: leur texte reconnu est affiché à la place.</translation>
    </message>
    <message>
        <source>Pages %1 of %2 showed only pictures; they are blank in the copy.</source>
        <translation>Les pages %1 sur %2 ne montraient que des images&#xa0;; elles sont vierges dans la copie.</translation>
    </message>
    <message>
        <source>%1 before, %2 after</source>
        <translation>%1 avant, %2 après</translation>
    </message>
    <message>
        <source>%1 before, %2 after (%3 % smaller)</source>
        <extracomment>The sizes of the written copies: %1 before, %2 after, %3 per cent.</extracomment>
        <translation>%1 avant, %2 après (%3 % plus petit)</translation>
    </message>
    <message>
        <source>%1 before, %2 after (%3 % larger)</source>
        <translation>%1 avant, %2 après (%3 % plus grand)</translation>
    </message>
    <message>
        <source>%1 before, %2 after.</source>
        <translation>%1 avant, %2 après.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <extracomment>The counts of a stopped run: files written, failed, never begun.</extracomment>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <source>%1 written, %2 failed, %3 not processed.</source>
        <translation>%1 écrit(s), %2 en échec, %3 non traité(s).</translation>
    </message>
    <message numerus="yes">
        <source>%n copies written: %1.</source>
        <extracomment>%1 gives the sizes (&quot;412 MB before, 18 MB after (96 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>%n copie écrite&#xa0;: %1.</numerusform>
            <numerusform>%n copies écrites&#xa0;: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not processed</source>
        <translation>Non traités</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>The tool is not available: it could not be placed</source>
        <translation>L’outil n’est pas disponible&#xa0;: il n’a pas pu être mis en place</translation>
    </message>
    <message>
        <source>The tool is not available: %1</source>
        <translation>L’outil n’est pas disponible&#xa0;: %1</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>Le dossier n’existe pas. Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>Please choose where to save the results.</source>
        <translation>Veuillez choisir où enregistrer les résultats.</translation>
    </message>
    <message>
        <source>The list was cleared before this file was processed.</source>
        <translation>La liste a été vidée avant le traitement de ce fichier.</translation>
    </message>
    <message>
        <source>No place to save the result is chosen.</source>
        <translation>Aucun emplacement n’est choisi pour enregistrer le résultat.</translation>
    </message>
    <message>
        <source>The output folder does not exist.</source>
        <translation>Le dossier de sortie n’existe pas.</translation>
    </message>
    <message>
        <source>Its result would replace the result of %1 made in this run.</source>
        <translation>Son résultat remplacerait celui de %1, créé au cours de cette exécution.</translation>
    </message>
    <message>
        <source>Its result would replace the listed file %1.</source>
        <translation>Son résultat remplacerait le fichier %1, qui figure dans la liste.</translation>
    </message>
    <message>
        <source>The tool run was interrupted.</source>
        <translation>L’exécution de l’outil a été interrompue.</translation>
    </message>
    <message>
        <source>No program was named.</source>
        <translation>Aucun programme n’a été indiqué.</translation>
    </message>
    <message>
        <source>The run was stopped before this file was processed.</source>
        <translation>Le traitement a été arrêté avant ce fichier.</translation>
    </message>
    <message>
        <source>It was added after the list was cleared; it stays listed for the next run.</source>
        <translation>Il a été ajouté après que la liste a été vidée&#xa0;; il reste dans la liste pour le prochain traitement.</translation>
    </message>
    <message>
        <source>It cannot be opened: its name is not valid UTF-8.</source>
        <translation>Impossible de l’ouvrir&#xa0;: son nom n’est pas en UTF-8 valide.</translation>
    </message>
    <message>
        <source>The result could not be given its name: %1</source>
        <translation>Le résultat n’a pas pu recevoir son nom&#xa0;: %1</translation>
    </message>
    <message>
        <source>the folder %1 may not run programs</source>
        <extracomment>Said after &quot;The tool is not available: &quot;.</extracomment>
        <translation>le dossier %1 ne permet pas d’exécuter des programmes</translation>
    </message>
    <message>
        <source>The tool is not available: %1.</source>
        <translation>L’outil n’est pas disponible&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The tool is not available: %1, and %2.</source>
        <extracomment>%2 says why the tool cannot run from memory either (&quot;the tool cannot be run from memory: ...&quot;), its first letter made small.</extracomment>
        <translation>L’outil n’est pas disponible&#xa0;: %1, et %2.</translation>
    </message>
    <message>
        <source>It is protected by a password and was skipped.</source>
        <translation>Le fichier est protégé par un mot de passe et a été ignoré.</translation>
    </message>
    <message>
        <source>It is protected by a password, and no password given opens it.</source>
        <translation>Le fichier est protégé par un mot de passe, et aucun mot de passe donné ne l’ouvre.</translation>
    </message>
    <message>
        <source>It is protected by a password, and none was given.</source>
        <translation>Le fichier est protégé par un mot de passe, et aucun n’a été donné.</translation>
    </message>
    <message numerus="yes">
        <source>%n files do not allow changes by their author&apos;s settings. Make image-free copies anyway? The copies keep the same restrictions.</source>
        <extracomment>Asked once per run, after the other files; No keeps the files as they are.</extracomment>
        <translation>
            <numerusform>%n fichier n’autorise pas les modifications selon les réglages de son auteur. Faire quand même une copie sans images&#xa0;? La copie garde les mêmes restrictions.</numerusform>
            <numerusform>%n fichiers n’autorisent pas les modifications selon les réglages de leur auteur. Faire quand même des copies sans images&#xa0;? Les copies gardent les mêmes restrictions.</numerusform>
        </translation>
    </message>
    <message>
        <source>Its author&apos;s settings do not allow changes.</source>
        <translation>Les réglages de son auteur n’autorisent pas de modifications.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>paths</source>
        <extracomment>The name of the arguments in the help, as in &quot;[paths...]&quot;.</extracomment>
        <translation>chemins</translation>
    </message>
    <message>
        <source>PDF files and folders to list.</source>
        <translation>Fichiers PDF et dossiers à mettre dans la liste.</translation>
    </message>
    <message>
        <source>Licence: %1 (GNU General Public License, version 3 or later)</source>
        <extracomment>%1 is the licence&apos;s SPDX identifier and stays as it is; the licence&apos;s name is its own and stays English.</extracomment>
        <translation>Licence&#xa0;: %1 (GNU General Public License, version 3 ou ultérieure)</translation>
    </message>
    <message>
        <source>Show the version and licence and exit.</source>
        <translation>Afficher la version et la licence, puis quitter.</translation>
    </message>
    <message>
        <source>Process the paths without a window and exit: each file that fails is named on stderr with the reason, then a summary line. Exit status 0 when every file was written, 1 when any failed, 2 for a usage error.</source>
        <translation>Traiter les chemins sans fenêtre, puis quitter&#xa0;: chaque fichier en échec est indiqué sur stderr avec la raison, puis une ligne de résumé. Code de sortie 0 si tous les fichiers ont été écrits, 1 en cas d’échec, 2 en cas d’utilisation incorrecte.</translation>
    </message>
    <message>
        <source>With --run: save results to this folder.</source>
        <translation>Avec --run&#xa0;: enregistrer les résultats dans ce dossier.</translation>
    </message>
    <message>
        <source>DIR</source>
        <extracomment>The value of --output-folder in the help, as in &quot;--output-folder &lt;DIR&gt;&quot;.</extracomment>
        <translation>DOSSIER</translation>
    </message>
    <message>
        <source>With --run: save results in the folder of each original file. With neither option the choice stored by the window is used.</source>
        <translation>Avec --run&#xa0;: enregistrer les résultats dans le dossier de chaque fichier d’origine. Sans l’une ou l’autre option, le choix enregistré par la fenêtre s’applique.</translation>
    </message>
    <message>
        <source>With --run: name each written result on stdout.</source>
        <translation>Avec --run&#xa0;: indiquer chaque résultat écrit sur stdout.</translation>
    </message>
    <message>
        <source>Makes copies of PDF files without their images.
The files and folders given are listed in the window as if dropped
on its list: files as given, folders with the files of their tree.
With --run the same batch runs without a window, for scripts.</source>
        <extracomment>Lines of at most 80 characters.</extracomment>
        <translation>Crée des copies de fichiers PDF sans leurs images.
Les fichiers et dossiers indiqués sont ajoutés à la liste de la fenêtre comme
s’ils y étaient déposés&#xa0;: fichiers tels quels, dossiers avec tous leurs fichiers.
Avec --run, le même traitement s’exécute sans fenêtre, pour les scripts.</translation>
    </message>
    <message>
        <source>%1 is used with --run.</source>
        <extracomment>%1 is an option&apos;s name (&quot;--verbose&quot;).</extracomment>
        <translation>%1 s’utilise avec --run.</translation>
    </message>
    <message>
        <source>--output-folder and --beside-originals exclude each other.</source>
        <translation>--output-folder et --beside-originals s’excluent mutuellement.</translation>
    </message>
    <message>
        <source>--output-folder needs a folder.</source>
        <translation>--output-folder demande un dossier.</translation>
    </message>
    <message>
        <source>--run needs files or folders to process.</source>
        <translation>--run demande des fichiers ou des dossiers à traiter.</translation>
    </message>
    <message>
        <source>This build of Tarnwell has no window; use --run to make copies.</source>
        <translation>Cette version de Tarnwell n’a pas de fenêtre&#xa0;; utilisez --run pour faire des copies.</translation>
    </message>
    <message>
        <source>With --run: end each result named and each &quot;PATH: reason&quot; line with a NUL byte instead of a line break, for names that hold any character.</source>
        <translation>Avec --run&#xa0;: terminer chaque résultat nommé et chaque ligne «&#xa0;CHEMIN&#xa0;: raison&#xa0;» par un octet NUL au lieu d’un saut de ligne, pour les noms contenant n’importe quel caractère.</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2.</source>
        <extracomment>%1 is --help or --version, %2 the other option given.</extracomment>
        <translation>%1 ne peut pas être combiné avec %2.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <extracomment>%1 is the program&apos;s name as the user typed it.</extracomment>
        <translation>Essayez &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Tarnwell needs a desktop session (no display was found). To make copies without a window, use: tarnwell --run ...</source>
        <translation>Tarnwell a besoin d’une session de bureau (aucun affichage trouvé). Pour faire des copies sans fenêtre, utilisez&#xa0;: tarnwell --run ...</translation>
    </message>
    <message>
        <source>With --run: try the passwords in FILE, one a line, on protected files. FILE must not be readable by others.</source>
        <translation>Avec --run&#xa0;: essayer les mots de passe de FICHIER, un par ligne, sur les fichiers protégés. FICHIER ne doit pas être lisible par d’autres.</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>The value of --password-file in the help, as in &quot;--password-file &lt;FILE&gt;&quot;.</extracomment>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>With --run: ask on the terminal for the password of a protected file, without showing it.</source>
        <translation>Avec --run&#xa0;: demander dans le terminal le mot de passe d’un fichier protégé, sans l’afficher.</translation>
    </message>
    <message>
        <source>With --run: copy files whose author&apos;s settings do not allow changes; the copies keep the same restrictions.</source>
        <translation>Avec --run&#xa0;: copier les fichiers dont l’auteur n’autorise pas de modifications&#xa0;; les copies gardent les mêmes restrictions.</translation>
    </message>
    <message>
        <source>--password-file: %1 is no file.</source>
        <translation>--password-file&#xa0;: %1 n’est pas un fichier.</translation>
    </message>
    <message>
        <source>--password-file: %1 may be read by others; make it readable by you alone (chmod 600).</source>
        <translation>--password-file&#xa0;: %1 est lisible par d’autres&#xa0;; rendez-le lisible par vous seul (chmod 600).</translation>
    </message>
    <message>
        <source>With --run: on pages that showed only pictures (scans), show their recognised text instead of leaving them blank.</source>
        <translation>Avec --run&#xa0;: sur les pages qui ne montraient que des images (numérisations), afficher leur texte reconnu au lieu de les laisser vierges.</translation>
    </message>
</context>
<context>
    <name>DetailedMessageBox</name>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the message with every file and its reason</source>
        <translation>Copier le message avec chaque fichier et sa raison</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A file and why it was not made.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division par zéro</translation>
    </message>
    <message>
        <source>in %1at line %2</source>
        <extracomment>%1 names a place in the program (kept as it is, ends with a blank), %2 the number of the failed step.</extracomment>
        <translation>dans %1à la ligne %2</translation>
    </message>
    <message>
        <source>%1at line %2</source>
        <extracomment>%1 names a place in the program (kept as it is, ends with a blank), %2 the number of the failed step.</extracomment>
        <translation>%1à la ligne %2</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Veuillez envoyer une capture d’écran de ce message par courriel à %1</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l’application</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The desktop folder cannot be found</source>
        <translation>Le dossier du bureau est introuvable</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Fichier introuvable&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>FolderWalk</name>
    <message numerus="yes">
        <source>%n earlier results (names ending in _NoImg beside their originals) were left out.</source>
        <translation>
            <numerusform>%n résultat antérieur (un nom finissant par _NoImg à côté de son original) a été laissé de côté.</numerusform>
            <numerusform>%n résultats antérieurs (des noms finissant par _NoImg à côté de leurs originaux) ont été laissés de côté.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <extracomment>| is the divider at the right end of the list&apos;s header.</extracomment>
        <translation>Déposez des fichiers ici. Double-cliquez sur un élément pour le retirer. Déplacez la ligne | vers la droite, hors de la fenêtre, pour voir les noms complets.</translation>
    </message>
    <message>
        <source>Add PDF File(s)</source>
        <translation>Ajouter des fichiers PDF</translation>
    </message>
    <message>
        <source>Add All PDF File(s) In Folder</source>
        <translation>Ajouter les PDF d’un dossier</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Charger les exemples</translation>
    </message>
    <message>
        <source>Start Removing</source>
        <translation>Supprimer les images</translation>
    </message>
    <message>
        <source>Save Option</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Save results to this folder:</source>
        <translation>Enregistrer dans ce dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Save results in folder of original file</source>
        <translation>Enregistrer à côté de l’original</translation>
    </message>
    <message>
        <source>PDF File(s)</source>
        <translation>Fichier(s) PDF</translation>
    </message>
    <message>
        <source>Cannot read the skin %1: %2</source>
        <translation>Impossible de lire le thème %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Invalid picture: %1</source>
        <translation>Image non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>The PDF files to process, in this order. Delete removes the selected file.</source>
        <translation>Les fichiers PDF à traiter, dans cet ordre. Suppr retire le fichier sélectionné.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Where the results are saved</source>
        <translation>Où les résultats sont enregistrés</translation>
    </message>
    <message>
        <source>Results go to the folder named below</source>
        <translation>Les résultats vont dans le dossier indiqué ci-dessous</translation>
    </message>
    <message>
        <source>Each result goes beside its original file</source>
        <translation>Chaque résultat va à côté de son fichier d’origine</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Output folder path</source>
        <translation>Chemin du dossier de sortie</translation>
    </message>
    <message>
        <source>The folder the results are saved to</source>
        <translation>Le dossier où les résultats sont enregistrés</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Stop the run after the current file?</source>
        <translation>Arrêter le traitement après le fichier en cours&#xa0;?</translation>
    </message>
    <message>
        <source>Files not processed yet stay in the list and are named at the end.</source>
        <translation>Les fichiers pas encore traités restent dans la liste et sont indiqués à la fin.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Add PDF File(s)...</source>
        <translation>Ajouter des fichiers PDF...</translation>
    </message>
    <message>
        <source>Add All PDF File(s) In Folder...</source>
        <translation>Ajouter les PDF d’un dossier...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Keep scanned text visible</source>
        <translation>Garder visible le texte numérisé</translation>
    </message>
    <message>
        <source>On pages that showed only pictures (scans), show their recognised text in the copy instead of leaving them blank.</source>
        <translation>Sur les pages qui ne montraient que des images (numérisations), afficher leur texte reconnu dans la copie au lieu de les laisser vierges.</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>About Tarnwell</source>
        <translation>À propos de Tarnwell</translation>
    </message>
    <message>
        <source>Tarnwell %1

Makes copies of PDF files without their images.

Free software under the GNU General Public License, version 3 or later (%2); there is no warranty.

Settings: %3
Tool folder: %4</source>
        <extracomment>%1 the version; %2 the licence&apos;s SPDX identifier, which stays as it is; %3 the settings file; %4 the folder the PDF tool is placed in for each run.</extracomment>
        <translation>Tarnwell %1

Crée des copies de fichiers PDF sans leurs images.

Logiciel libre sous la GNU General Public License, version 3 ou ultérieure (%2)&#xa0;; sans aucune garantie.

Paramètres&#xa0;: %3
Dossier de l’outil&#xa0;: %4</translation>
    </message>
</context>
<context>
    <name>HeadlessRun</name>
    <message>
        <source>--output-folder: %1 is no existing folder.</source>
        <translation>--output-folder&#xa0;: %1 n’est pas un dossier existant.</translation>
    </message>
    <message>
        <source>no place for the results is chosen in the settings; give --output-folder DIR or --beside-originals.</source>
        <translation>aucun emplacement pour les résultats n’est choisi dans les paramètres&#xa0;; indiquez --output-folder DOSSIER ou --beside-originals.</translation>
    </message>
    <message>
        <source>the output folder in the settings, %1, does not exist; give --output-folder DIR or --beside-originals.</source>
        <translation>le dossier de sortie des paramètres, %1, n’existe pas&#xa0;; indiquez --output-folder DOSSIER ou --beside-originals.</translation>
    </message>
    <message numerus="yes">
        <source>stopped: %1 of %n files written, %2 failed, %3 not processed.</source>
        <extracomment>%1 files written of %n listed, %2 failed, %3 not processed.</extracomment>
        <translation>
            <numerusform>arrêté&#xa0;: %1 écrit sur %n, %2 en échec, %3 non traité.</numerusform>
            <numerusform>arrêté&#xa0;: %1 écrit(s) sur %n, %2 en échec, %3 non traité(s).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed; %2 written.</source>
        <extracomment>%1 files not made of %n files, %2 files written.</extracomment>
        <translation>
            <numerusform>traitement impossible pour %1 fichier sur %n&#xa0;; écrits&#xa0;: %2.</numerusform>
            <numerusform>traitement impossible pour %1 des %n fichiers&#xa0;; écrits&#xa0;: %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>The tool could not run.</source>
        <translation>L’outil n’a pas pu s’exécuter.</translation>
    </message>
    <message>
        <source>--ask-password needs a terminal on standard input.</source>
        <translation>--ask-password demande un terminal sur l’entrée standard.</translation>
    </message>
    <message>
        <source>--password-file: %1 cannot be read.</source>
        <translation>--password-file&#xa0;: %1 ne peut pas être lu.</translation>
    </message>
    <message numerus="yes">
        <source>%n other files in the folders were left out: their names do not end in .pdf.</source>
        <translation>
            <numerusform>%n autre fichier des dossiers a été laissé de côté&#xa0;: son nom ne finit pas par .pdf.</numerusform>
            <numerusform>%n autres fichiers des dossiers ont été laissés de côté&#xa0;: leurs noms ne finissent pas par .pdf.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped: %1 of %n files written, %2 failed, %3 not processed; %4.</source>
        <extracomment>%1 files written of %n listed, %2 failed, %3 not processed; %4 gives the sizes of what was written (&quot;4 MB before, 1 MB after (75 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>arrêté&#xa0;: %1 écrit sur %n, %2 en échec, %3 non traité&#xa0;; %4.</numerusform>
            <numerusform>arrêté&#xa0;: %1 écrit(s) sur %n, %2 en échec, %3 non traité(s)&#xa0;; %4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files written: %1.</source>
        <extracomment>%1 gives the sizes (&quot;412 MB before, 18 MB after (96 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>%n fichier écrit&#xa0;: %1.</numerusform>
            <numerusform>%n fichiers écrits&#xa0;: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed; %2 written: %3.</source>
        <extracomment>%3 gives the sizes of what was written (&quot;4 MB before, 1 MB after (75 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>traitement impossible pour %1 fichier sur %n&#xa0;; écrits&#xa0;: %2, %3.</numerusform>
            <numerusform>traitement impossible pour %1 fichiers sur %n&#xa0;; écrits&#xa0;: %2, %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OutputOptions</name>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier&#xa0;:</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Skip this file</source>
        <translation>Ignorer ce fichier</translation>
    </message>
    <message>
        <source>Skip all protected files</source>
        <translation>Ignorer tous les fichiers protégés</translation>
    </message>
    <message>
        <source>%1 is protected by a password. Enter it to make an image-free copy:</source>
        <translation>%1 est protégé par un mot de passe. Saisissez-le pour faire une copie sans images&#xa0;:</translation>
    </message>
    <message>
        <source>That password does not open %1.</source>
        <translation>Ce mot de passe n’ouvre pas %1.</translation>
    </message>
</context>
<context>
    <name>ProgressBar</name>
    <message>
        <source>Processing: %1</source>
        <translation>Traitement&#xa0;: %1</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barre de progression</translation>
    </message>
    <message>
        <source>Please wait.. %1</source>
        <translation>Veuillez patienter… %1</translation>
    </message>
    <message>
        <source>%1, Please wait.. %2</source>
        <extracomment>%1 is the bar&apos;s caption (&quot;Processing: plan.pdf&quot;), %2 counts the waits.</extracomment>
        <translation>%1, veuillez patienter… %2</translation>
    </message>
</context>
<context>
    <name>SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Voulez-vous ouvrir le dossier où se trouvent ces fichiers d’exemple (pour les consulter avant de travailler avec eux)&#xa0;?</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings file %1 cannot be used: it is a named pipe, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Le fichier de paramètres %1 est inutilisable&#xa0;: c’est un tube nommé, pas un fichier ordinaire. Les paramètres par défaut s’appliquent et aucune modification n’est conservée avant le prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a folder, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Le fichier de paramètres %1 est inutilisable&#xa0;: c’est un dossier, pas un fichier ordinaire. Les paramètres par défaut s’appliquent et aucune modification n’est conservée avant le prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a socket, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Le fichier de paramètres %1 est inutilisable&#xa0;: c’est un socket, pas un fichier ordinaire. Les paramètres par défaut s’appliquent et aucune modification n’est conservée avant le prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a device, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Le fichier de paramètres %1 est inutilisable&#xa0;: c’est un périphérique, pas un fichier ordinaire. Les paramètres par défaut s’appliquent et aucune modification n’est conservée avant le prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is something else, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>Le fichier de paramètres %1 est inutilisable&#xa0;: ce n’est pas un fichier ordinaire. Les paramètres par défaut s’appliquent et aucune modification n’est conservée avant le prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>Cannot save the setting &quot;%1&quot; in %2</source>
        <translation>Impossible d’enregistrer le paramètre «&#xa0;%1&#xa0;» dans %2</translation>
    </message>
    <message>
        <source>Type mismatch: &quot;%1&quot; is not True, False or a number</source>
        <translation>Type incompatible&#xa0;: «&#xa0;%1&#xa0;» n’est ni True, ni False, ni un nombre</translation>
    </message>
</context>
<context>
    <name>ToolProvisioning</name>
    <message>
        <source>The tool folder %1 cannot be used: it is a symbolic link</source>
        <translation>Le dossier de l’outil %1 est inutilisable&#xa0;: c’est un lien symbolique</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it is not a folder</source>
        <translation>Le dossier de l’outil %1 est inutilisable&#xa0;: ce n’est pas un dossier</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: %2</source>
        <translation>Le dossier de l’outil %1 est inutilisable&#xa0;: %2</translation>
    </message>
    <message>
        <source>The tool build %1 cannot be read: %2</source>
        <translation>Impossible de lire la version intégrée de l’outil %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The tool build %1 is empty</source>
        <translation>La version intégrée de l’outil %1 est vide</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: its parent folder cannot be created</source>
        <translation>Le dossier de l’outil %1 est inutilisable&#xa0;: son dossier parent ne peut pas être créé</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it cannot be created</source>
        <translation>Le dossier de l’outil %1 est inutilisable&#xa0;: il ne peut pas être créé</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it belongs to another user</source>
        <translation>Le dossier de l’outil %1 est inutilisable&#xa0;: il appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be made runnable</source>
        <translation>Impossible de rendre exécutable le fichier de l’outil %1</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be replaced</source>
        <translation>Impossible de remplacer le fichier de l’outil %1</translation>
    </message>
    <message>
        <source>There is no room on the disk for the tool file %1.</source>
        <translation>Il n’y a plus de place sur le disque pour le fichier de l’outil %1.</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be written: %2</source>
        <translation>Impossible d’écrire le fichier de l’outil %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The tool cannot be run from memory: %1</source>
        <extracomment>Also shown after &quot;and&quot;, with its first letter made small.</extracomment>
        <translation>L’outil ne peut pas être exécuté depuis la mémoire&#xa0;: %1</translation>
    </message>
</context>
</TS>
