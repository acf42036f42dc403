<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AddFiles</name>
    <message>
        <source>Add File(s) - Use Ctrl &amp; Shift to select multiple files</source>
        <translation>Añadir archivos: use Ctrl y Mayús para seleccionar varios</translation>
    </message>
    <message>
        <source>PDF Files (%1)</source>
        <extracomment>The file dialog&apos;s filter; %1 is the pattern and stays as it is.</extracomment>
        <translation>Archivos PDF (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.</source>
        <translation>Ha seleccionado demasiados archivos para añadir.</translation>
    </message>
    <message>
        <source>Please try adding via the &quot;Add All&quot; button.</source>
        <extracomment>&quot;Add All&quot; names the button &quot;Add All PDF File(s) In Folder&quot;.</extracomment>
        <translation>Pruebe a añadirlos con el botón «Añadir PDF de una carpeta».</translation>
    </message>
</context>
<context>
    <name>AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Escriba la extensión de los archivos que desea cargar:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <extracomment>What to type: * and the extensions stay as they are.</extracomment>
        <translation>(* para todos los archivos, txt para todos los archivos txt, doc para todos los archivos doc, etc.)</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
</context>
<context>
    <name>BatchReport</name>
    <message>
        <source>The tool ran out of memory or crashed.</source>
        <translation>La herramienta se quedó sin memoria o falló.</translation>
    </message>
    <message>
        <source>The file is too large for the memory available.</source>
        <translation>El archivo es demasiado grande para la memoria disponible.</translation>
    </message>
    <message>
        <source>The tool could not be started: %1</source>
        <translation>No se pudo iniciar la herramienta: %1</translation>
    </message>
    <message>
        <source>The tool was stopped before it ended.</source>
        <translation>La herramienta se detuvo antes de terminar.</translation>
    </message>
    <message>
        <source>The tool could not be started: exit code %1</source>
        <translation>No se pudo iniciar la herramienta: código de salida %1</translation>
    </message>
    <message>
        <source>The tool wrote no output file.</source>
        <translation>La herramienta no escribió ningún archivo de salida.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminado.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed:</source>
        <extracomment>%1 files not made of %n files in the run.</extracomment>
        <translation>
            <numerusform>Error al procesar %1 de %n archivo:</numerusform>
            <numerusform>Error al procesar %1 de %n archivos:</numerusform>
        </translation>
    </message>
    <message>
        <source>Every page showed only pictures: their recognised text is shown instead.</source>
        <translation>Todas las páginas mostraban solo imágenes: en su lugar se muestra su texto reconocido.</translation>
    </message>
    <message>
        <source>Every page showed only pictures; the copy is blank.</source>
        <translation>Todas las páginas mostraban solo imágenes; la copia está en blanco.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last of several page ranges: &quot;1-3, 5 and 7&quot;.</extracomment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Page %1 of %2 showed only pictures: its recognised text is shown instead.</source>
        <translation>La página %1 de %2 mostraba solo imágenes: en su lugar se muestra su texto reconocido.</translation>
    </message>
    <message>
        <source>Page %1 of %2 showed only pictures; it is blank in the copy.</source>
        <translation>La página %1 de %2 mostraba solo imágenes; en la copia está en blanco.</translation>
    </message>
    <message>
        <source>Pages %1 of %2 showed only pictures: their recognised text is shown instead.</source>
        <translation>Las páginas %1 de %2 mostraban solo imágenes: en su lugar se muestra su texto reconocido.</translation>
    </message>
    <message>
        <source>Pages %1 of %2 showed only pictures; they are blank in the copy.</source>
        <translation>Las páginas %1 de %2 mostraban solo imágenes; en la copia están en blanco.</translation>
    </message>
    <message>
        <source>%1 before, %2 after</source>
        <translation>%1 antes, %2 después</translation>
    </message>
    <message>
        <source>%1 before, %2 after (%3 % smaller)</source>
        <extracomment>The sizes of the written copies: %1 before, %2 after, %3 per cent.</extracomment>
        <translation>%1 antes, %2 después (%3 % menos)</translation>
    </message>
    <message>
        <source>%1 before, %2 after (%3 % larger)</source>
        <translation>%1 antes, %2 después (%3 % más)</translation>
    </message>
    <message>
        <source>%1 before, %2 after.</source>
        <translation>%1 antes, %2 después.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <extracomment>The counts of a stopped run: files written, failed, never begun.</extracomment>
        <translation>Detenido.</translation>
    </message>
    <message>
        <source>%1 written, %2 failed, %3 not processed.</source>
        <translation>%1 escritos, %2 con errores, %3 sin procesar.</translation>
    </message>
    <message numerus="yes">
        <source>%n copies written: %1.</source>
        <extracomment>%1 gives the sizes (&quot;412 MB before, 18 MB after (96 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>%n copia escrita: %1.</numerusform>
            <numerusform>%n copias escritas: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not processed</source>
        <translation>Sin procesar</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>The tool is not available: it could not be placed</source>
        <translation>La herramienta no está disponible: no se pudo preparar</translation>
    </message>
    <message>
        <source>The tool is not available: %1</source>
        <translation>La herramienta no está disponible: %1</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>No se ha añadido ningún archivo.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>La carpeta no existe. Seleccione otra carpeta.</translation>
    </message>
    <message>
        <source>Please choose where to save the results.</source>
        <translation>Elija dónde guardar los resultados.</translation>
    </message>
    <message>
        <source>The list was cleared before this file was processed.</source>
        <translation>La lista se vació antes de procesar este archivo.</translation>
    </message>
    <message>
        <source>No place to save the result is chosen.</source>
        <translation>No se ha elegido dónde guardar el resultado.</translation>
    </message>
    <message>
        <source>The output folder does not exist.</source>
        <translation>La carpeta de salida no existe.</translation>
    </message>
    <message>
        <source>Its result would replace the result of %1 made in this run.</source>
        <translation>Su resultado sustituiría al de %1, creado en esta ejecución.</translation>
    </message>
    <message>
        <source>Its result would replace the listed file %1.</source>
        <translation>Su resultado sustituiría al archivo %1, que está en la lista.</translation>
    </message>
    <message>
        <source>The tool run was interrupted.</source>
        <translation>Se interrumpió la ejecución de la herramienta.</translation>
    </message>
    <message>
        <source>No program was named.</source>
        <translation>No se indicó ningún programa.</translation>
    </message>
    <message>
        <source>The run was stopped before this file was processed.</source>
        <translation>La ejecución se detuvo antes de procesar este archivo.</translation>
    </message>
    <message>
        <source>It was added after the list was cleared; it stays listed for the next run.</source>
        <translation>Se añadió después de vaciar la lista; sigue en la lista para la próxima ejecución.</translation>
    </message>
    <message>
        <source>It cannot be opened: its name is not valid UTF-8.</source>
        <translation>No se puede abrir: su nombre no es UTF-8 válido.</translation>
    </message>
    <message>
        <source>The result could not be given its name: %1</source>
        <translation>No se pudo dar su nombre al resultado: %1</translation>
    </message>
    <message>
        <source>the folder %1 may not run programs</source>
        <extracomment>Said after &quot;The tool is not available: &quot;.</extracomment>
        <translation>la carpeta %1 no permite ejecutar programas</translation>
    </message>
    <message>
        <source>The tool is not available: %1.</source>
        <translation>La herramienta no está disponible: %1.</translation>
    </message>
    <message>
        <source>The tool is not available: %1, and %2.</source>
        <extracomment>%2 says why the tool cannot run from memory either (&quot;the tool cannot be run from memory: ...&quot;), its first letter made small.</extracomment>
        <translation>La herramienta no está disponible: %1, y %2.</translation>
    </message>
    <message>
        <source>It is protected by a password and was skipped.</source>
        <translation>Está protegido con una contraseña y se omitió.</translation>
    </message>
    <message>
        <source>It is protected by a password, and no password given opens it.</source>
        <translation>Está protegido con una contraseña y ninguna de las contraseñas dadas lo abre.</translation>
    </message>
    <message>
        <source>It is protected by a password, and none was given.</source>
        <translation>Está protegido con una contraseña y no se dio ninguna.</translation>
    </message>
    <message numerus="yes">
        <source>%n files do not allow changes by their author&apos;s settings. Make image-free copies anyway? The copies keep the same restrictions.</source>
        <extracomment>Asked once per run, after the other files; No keeps the files as they are.</extracomment>
        <translation>
            <numerusform>%n archivo no permite cambios por la configuración de su autor. ¿Hacer de todos modos una copia sin imágenes? La copia conserva las mismas restricciones.</numerusform>
            <numerusform>%n archivos no permiten cambios por la configuración de su autor. ¿Hacer de todos modos copias sin imágenes? Las copias conservan las mismas restricciones.</numerusform>
        </translation>
    </message>
    <message>
        <source>Its author&apos;s settings do not allow changes.</source>
        <translation>La configuración de su autor no permite cambios.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>paths</source>
        <extracomment>The name of the arguments in the help, as in &quot;[paths...]&quot;.</extracomment>
        <translation>rutas</translation>
    </message>
    <message>
        <source>PDF files and folders to list.</source>
        <translation>Archivos PDF y carpetas que añadir a la lista.</translation>
    </message>
    <message>
        <source>Licence: %1 (GNU General Public License, version 3 or later)</source>
        <extracomment>%1 is the licence&apos;s SPDX identifier and stays as it is; the licence&apos;s name is its own and stays English.</extracomment>
        <translation>Licencia: %1 (GNU General Public License, versión 3 o posterior)</translation>
    </message>
    <message>
        <source>Show the version and licence and exit.</source>
        <translation>Mostrar la versión y la licencia y salir.</translation>
    </message>
    <message>
        <source>Process the paths without a window and exit: each file that fails is named on stderr with the reason, then a summary line. Exit status 0 when every file was written, 1 when any failed, 2 for a usage error.</source>
        <translation>Procesar las rutas sin ventana y salir: cada archivo que falla se indica en stderr con el motivo y después una línea de resumen. Estado de salida 0 si se escribieron todos los archivos, 1 si alguno falló, 2 si el uso es incorrecto.</translation>
    </message>
    <message>
        <source>With --run: save results to this folder.</source>
        <translation>Con --run: guardar los resultados en esta carpeta.</translation>
    </message>
    <message>
        <source>DIR</source>
        <extracomment>The value of --output-folder in the help, as in &quot;--output-folder &lt;DIR&gt;&quot;.</extracomment>
        <translation>CARPETA</translation>
    </message>
    <message>
        <source>With --run: save results in the folder of each original file. With neither option the choice stored by the window is used.</source>
        <translation>Con --run: guardar los resultados en la carpeta de cada archivo original. Sin ninguna de las dos opciones se usa la elección guardada en la ventana.</translation>
    </message>
    <message>
        <source>With --run: name each written result on stdout.</source>
        <translation>Con --run: indicar cada resultado escrito en stdout.</translation>
    </message>
    <message>
        <source>Makes copies of PDF files without their images.
The files and folders given are listed in the window as if dropped
on its list: files as given, folders with the files of their tree.
With --run the same batch runs without a window, for scripts.</source>
        <extracomment>Lines of at most 80 characters.</extracomment>
        <translation>Crea copias de archivos PDF sin sus imágenes.
Los archivos y carpetas indicados se añaden a la lista de la ventana como si se
soltaran en ella: los archivos tal cual, las carpetas con todos sus archivos.
Con --run, el mismo lote se ejecuta sin ventana, para scripts.</translation>
    </message>
    <message>
        <source>%1 is used with --run.</source>
        <extracomment>%1 is an option&apos;s name (&quot;--verbose&quot;).</extracomment>
        <translation>%1 se usa con --run.</translation>
    </message>
    <message>
        <source>--output-folder and --beside-originals exclude each other.</source>
        <translation>--output-folder y --beside-originals se excluyen mutuamente.</translation>
    </message>
    <message>
        <source>--output-folder needs a folder.</source>
        <translation>--output-folder necesita una carpeta.</translation>
    </message>
    <message>
        <source>--run needs files or folders to process.</source>
        <translation>--run necesita archivos o carpetas que procesar.</translation>
    </message>
    <message>
        <source>This build of Tarnwell has no window; use --run to make copies.</source>
        <translation>Esta versión de Tarnwell no tiene ventana; use --run para hacer copias.</translation>
    </message>
    <message>
        <source>With --run: end each result named and each &quot;PATH: reason&quot; line with a NUL byte instead of a line break, for names that hold any character.</source>
        <translation>Con --run: terminar cada resultado nombrado y cada línea «RUTA: motivo» con un byte NUL en lugar de un salto de línea, para nombres con cualquier carácter.</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2.</source>
        <extracomment>%1 is --help or --version, %2 the other option given.</extracomment>
        <translation>%1 no se puede combinar con %2.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <extracomment>%1 is the program&apos;s name as the user typed it.</extracomment>
        <translation>Pruebe &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Tarnwell needs a desktop session (no display was found). To make copies without a window, use: tarnwell --run ...</source>
        <translation>Tarnwell necesita una sesión de escritorio (no se encontró ninguna pantalla). Para hacer copias sin ventana, use: tarnwell --run ...</translation>
    </message>
    <message>
        <source>With --run: try the passwords in FILE, one a line, on protected files. FILE must not be readable by others.</source>
        <translation>Con --run: probar las contraseñas de ARCHIVO, una por línea, en los archivos protegidos. ARCHIVO no debe poder leerlo nadie más.</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>The value of --password-file in the help, as in &quot;--password-file &lt;FILE&gt;&quot;.</extracomment>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>With --run: ask on the terminal for the password of a protected file, without showing it.</source>
        <translation>Con --run: pedir en el terminal la contraseña de un archivo protegido, sin mostrarla.</translation>
    </message>
    <message>
        <source>With --run: copy files whose author&apos;s settings do not allow changes; the copies keep the same restrictions.</source>
        <translation>Con --run: copiar los archivos cuyo autor no permite cambios; las copias conservan las mismas restricciones.</translation>
    </message>
    <message>
        <source>--password-file: %1 is no file.</source>
        <translation>--password-file: %1 no es un archivo.</translation>
    </message>
    <message>
        <source>--password-file: %1 may be read by others; make it readable by you alone (chmod 600).</source>
        <translation>--password-file: %1 pueden leerlo otros; haga que solo usted pueda leerlo (chmod 600).</translation>
    </message>
    <message>
        <source>With --run: on pages that showed only pictures (scans), show their recognised text instead of leaving them blank.</source>
        <translation>Con --run: en las páginas que mostraban solo imágenes (escaneos), mostrar su texto reconocido en lugar de dejarlas en blanco.</translation>
    </message>
</context>
<context>
    <name>DetailedMessageBox</name>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy the message with every file and its reason</source>
        <translation>Copiar el mensaje con cada archivo y su motivo</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A file and why it was not made.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Overflow</source>
        <translation>Desbordamiento</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>División por cero</translation>
    </message>
    <message>
        <source>in %1at line %2</source>
        <extracomment>%1 names a place in the program (kept as it is, ends with a blank), %2 the number of the failed step.</extracomment>
        <translation>en %1en la línea %2</translation>
    </message>
    <message>
        <source>%1at line %2</source>
        <extracomment>%1 names a place in the program (kept as it is, ends with a blank), %2 the number of the failed step.</extracomment>
        <translation>%1en la línea %2</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Envíe una captura de pantalla de este mensaje por correo electrónico a %1</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The desktop folder cannot be found</source>
        <translation>No se encuentra la carpeta del escritorio</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>No se encuentra el archivo: %1</translation>
    </message>
</context>
<context>
    <name>FolderWalk</name>
    <message numerus="yes">
        <source>%n earlier results (names ending in _NoImg beside their originals) were left out.</source>
        <translation>
            <numerusform>Se omitió %n resultado anterior (un nombre terminado en _NoImg junto a su original).</numerusform>
            <numerusform>Se omitieron %n resultados anteriores (nombres terminados en _NoImg junto a sus originales).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <extracomment>| is the divider at the right end of the list&apos;s header.</extracomment>
        <translation>Arrastre y suelte archivos aquí. Haga doble clic en un elemento para quitarlo. Mueva la línea | a la derecha, fuera de la ventana, para ver los nombres completos.</translation>
    </message>
    <message>
        <source>Add PDF File(s)</source>
        <translation>Añadir archivos PDF</translation>
    </message>
    <message>
        <source>Add All PDF File(s) In Folder</source>
        <translation>Añadir PDF de una carpeta</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Cargar archivos de ejemplo</translation>
    </message>
    <message>
        <source>Start Removing</source>
        <translation>Quitar las imágenes</translation>
    </message>
    <message>
        <source>Save Option</source>
        <translation>Dónde guardar</translation>
    </message>
    <message>
        <source>Save results to this folder:</source>
        <translation>Guardar en esta carpeta:</translation>
    </message>
    <message>
        <source>Save results in folder of original file</source>
        <translation>Guardar junto al archivo original</translation>
    </message>
    <message>
        <source>PDF File(s)</source>
        <translation>Archivo(s) PDF</translation>
    </message>
    <message>
        <source>Cannot read the skin %1: %2</source>
        <translation>No se puede leer el tema %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Invalid picture: %1</source>
        <translation>Imagen no válida: %1</translation>
    </message>
    <message>
        <source>The PDF files to process, in this order. Delete removes the selected file.</source>
        <translation>Los archivos PDF que se procesarán, en este orden. Supr quita el archivo seleccionado.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Where the results are saved</source>
        <translation>Dónde se guardan los resultados</translation>
    </message>
    <message>
        <source>Results go to the folder named below</source>
        <translation>Los resultados van a la carpeta indicada abajo</translation>
    </message>
    <message>
        <source>Each result goes beside its original file</source>
        <translation>Cada resultado va junto a su archivo original</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Output folder path</source>
        <translation>Ruta de la carpeta de salida</translation>
    </message>
    <message>
        <source>The folder the results are saved to</source>
        <translation>La carpeta donde se guardan los resultados</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
    <message>
        <source>Stop the run after the current file?</source>
        <translation>¿Detener la ejecución después del archivo actual?</translation>
    </message>
    <message>
        <source>Files not processed yet stay in the list and are named at the end.</source>
        <translation>Los archivos aún no procesados se quedan en la lista y se indican al final.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Add PDF File(s)...</source>
        <translation>Añadir archivos PDF...</translation>
    </message>
    <message>
        <source>Add All PDF File(s) In Folder...</source>
        <translation>Añadir PDF de una carpeta...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Keep scanned text visible</source>
        <translation>Mantener visible el texto escaneado</translation>
    </message>
    <message>
        <source>On pages that showed only pictures (scans), show their recognised text in the copy instead of leaving them blank.</source>
        <translation>En las páginas que mostraban solo imágenes (escaneos), mostrar su texto reconocido en la copia en lugar de dejarlas en blanco.</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>About Tarnwell</source>
        <translation>Acerca de Tarnwell</translation>
    </message>
    <message>
        <source>Tarnwell %1

Makes copies of PDF files without their images.

Free software under the GNU General Public License, version 3 or later (%2); there is no warranty.

Settings: %3
Tool folder: %4</source>
        <extracomment>%1 the version; %2 the licence&apos;s SPDX identifier, which stays as it is; %3 the settings file; %4 the folder the PDF tool is placed in for each run.</extracomment>
        <translation>Tarnwell %1

Crea copias de archivos PDF sin sus imágenes.

Software libre bajo la GNU General Public License, versión 3 o posterior (%2); sin ninguna garantía.

Configuración: %3
Carpeta de la herramienta: %4</translation>
    </message>
</context>
<context>
    <name>HeadlessRun</name>
    <message>
        <source>--output-folder: %1 is no existing folder.</source>
        <translation>--output-folder: %1 no es una carpeta existente.</translation>
    </message>
    <message>
        <source>no place for the results is chosen in the settings; give --output-folder DIR or --beside-originals.</source>
        <translation>no se ha elegido en la configuración dónde guardar los resultados; indique --output-folder CARPETA o --beside-originals.</translation>
    </message>
    <message>
        <source>the output folder in the settings, %1, does not exist; give --output-folder DIR or --beside-originals.</source>
        <translation>la carpeta de salida de la configuración, %1, no existe; indique --output-folder CARPETA o --beside-originals.</translation>
    </message>
    <message numerus="yes">
        <source>stopped: %1 of %n files written, %2 failed, %3 not processed.</source>
        <extracomment>%1 files written of %n listed, %2 failed, %3 not processed.</extracomment>
        <translation>
            <numerusform>detenido: %1 de %n archivo escrito, %2 con errores, %3 sin procesar.</numerusform>
            <numerusform>detenido: %1 de %n archivos escritos, %2 con errores, %3 sin procesar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed; %2 written.</source>
        <extracomment>%1 files not made of %n files, %2 files written.</extracomment>
        <translation>
            <numerusform>error al procesar %1 de %n archivo; escritos: %2.</numerusform>
            <numerusform>error al procesar %1 de %n archivos; escritos: %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>The tool could not run.</source>
        <translation>La herramienta no pudo ejecutarse.</translation>
    </message>
    <message>
        <source>--ask-password needs a terminal on standard input.</source>
        <translation>--ask-password necesita un terminal en la entrada estándar.</translation>
    </message>
    <message>
        <source>--password-file: %1 cannot be read.</source>
        <translation>--password-file: no se puede leer %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n other files in the folders were left out: their names do not end in .pdf.</source>
        <translation>
            <numerusform>Se omitió %n archivo más de las carpetas: su nombre no termina en .pdf.</numerusform>
            <numerusform>Se omitieron %n archivos más de las carpetas: sus nombres no terminan en .pdf.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped: %1 of %n files written, %2 failed, %3 not processed; %4.</source>
        <extracomment>%1 files written of %n listed, %2 failed, %3 not processed; %4 gives the sizes of what was written (&quot;4 MB before, 1 MB after (75 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>detenido: %1 de %n archivo escrito, %2 con errores, %3 sin procesar; %4.</numerusform>
            <numerusform>detenido: %1 de %n archivos escritos, %2 con errores, %3 sin procesar; %4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files written: %1.</source>
        <extracomment>%1 gives the sizes (&quot;412 MB before, 18 MB after (96 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>%n archivo escrito: %1.</numerusform>
            <numerusform>%n archivos escritos: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be processed; %2 written: %3.</source>
        <extracomment>%3 gives the sizes of what was written (&quot;4 MB before, 1 MB after (75 % smaller)&quot;).</extracomment>
        <translation>
            <numerusform>error al procesar %1 de %n archivo; escritos: %2, %3.</numerusform>
            <numerusform>error al procesar %1 de %n archivos; escritos: %2, %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OutputOptions</name>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Skip this file</source>
        <translation>Omitir este archivo</translation>
    </message>
    <message>
        <source>Skip all protected files</source>
        <translation>Omitir todos los archivos protegidos</translation>
    </message>
    <message>
        <source>%1 is protected by a password. Enter it to make an image-free copy:</source>
        <translation>%1 está protegido con una contraseña. Escríbala para hacer una copia sin imágenes:</translation>
    </message>
    <message>
        <source>That password does not open %1.</source>
        <translation>Esa contraseña no abre %1.</translation>
    </message>
</context>
<context>
    <name>ProgressBar</name>
    <message>
        <source>Processing: %1</source>
        <translation>Procesando: %1</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progreso</translation>
    </message>
    <message>
        <source>Please wait.. %1</source>
        <translation>Espere… %1</translation>
    </message>
    <message>
        <source>%1, Please wait.. %2</source>
        <extracomment>%1 is the bar&apos;s caption (&quot;Processing: plan.pdf&quot;), %2 counts the waits.</extracomment>
        <translation>%1, espere… %2</translation>
    </message>
</context>
<context>
    <name>SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>¿Desea abrir la carpeta donde se guardan estos archivos de ejemplo (para verlos antes de trabajar con ellos)?</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings file %1 cannot be used: it is a named pipe, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>No se puede usar el archivo de configuración %1: es una tubería con nombre, no un archivo normal. Se aplica la configuración predeterminada y no se guardará ningún cambio hasta que el programa se vuelva a iniciar.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a folder, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>No se puede usar el archivo de configuración %1: es una carpeta, no un archivo normal. Se aplica la configuración predeterminada y no se guardará ningún cambio hasta que el programa se vuelva a iniciar.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a socket, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>No se puede usar el archivo de configuración %1: es un socket, no un archivo normal. Se aplica la configuración predeterminada y no se guardará ningún cambio hasta que el programa se vuelva a iniciar.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is a device, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>No se puede usar el archivo de configuración %1: es un dispositivo, no un archivo normal. Se aplica la configuración predeterminada y no se guardará ningún cambio hasta que el programa se vuelva a iniciar.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: it is something else, not a regular file. The default settings apply and no change is kept until the program starts again.</source>
        <translation>No se puede usar el archivo de configuración %1: no es un archivo normal. Se aplica la configuración predeterminada y no se guardará ningún cambio hasta que el programa se vuelva a iniciar.</translation>
    </message>
    <message>
        <source>Cannot save the setting &quot;%1&quot; in %2</source>
        <translation>No se puede guardar el ajuste «%1» en %2</translation>
    </message>
    <message>
        <source>Type mismatch: &quot;%1&quot; is not True, False or a number</source>
        <translation>Tipos no coincidentes: «%1» no es True, False ni un número</translation>
    </message>
</context>
<context>
    <name>ToolProvisioning</name>
    <message>
        <source>The tool folder %1 cannot be used: it is a symbolic link</source>
        <translation>No se puede usar la carpeta de la herramienta %1: es un enlace simbólico</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it is not a folder</source>
        <translation>No se puede usar la carpeta de la herramienta %1: no es una carpeta</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: %2</source>
        <translation>No se puede usar la carpeta de la herramienta %1: %2</translation>
    </message>
    <message>
        <source>The tool build %1 cannot be read: %2</source>
        <translation>No se puede leer la versión integrada de la herramienta %1: %2</translation>
    </message>
    <message>
        <source>The tool build %1 is empty</source>
        <translation>La versión integrada de la herramienta %1 está vacía</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: its parent folder cannot be created</source>
        <translation>No se puede usar la carpeta de la herramienta %1: no se puede crear su carpeta superior</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it cannot be created</source>
        <translation>No se puede usar la carpeta de la herramienta %1: no se puede crear</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be used: it belongs to another user</source>
        <translation>No se puede usar la carpeta de la herramienta %1: pertenece a otro usuario</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be made runnable</source>
        <translation>No se puede hacer ejecutable el archivo de la herramienta %1</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be replaced</source>
        <translation>No se puede sustituir el archivo de la herramienta %1</translation>
    </message>
    <message>
        <source>There is no room on the disk for the tool file %1.</source>
        <translation>No hay espacio en el disco para el archivo de la herramienta %1.</translation>
    </message>
    <message>
        <source>The tool file %1 cannot be written: %2</source>
        <translation>No se puede escribir el archivo de la herramienta %1: %2</translation>
    </message>
    <message>
        <source>The tool cannot be run from memory: %1</source>
        <extracomment>Also shown after &quot;and&quot;, with its first letter made small.</extracomment>
        <translation>La herramienta no se puede ejecutar desde la memoria: %1</translation>
    </message>
</context>
</TS>
