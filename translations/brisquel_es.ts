<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Accessibility</name>
    <message>
        <source>Add files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Añadir carpeta</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Start conversion</source>
        <translation>Iniciar la conversión</translation>
    </message>
    <message>
        <source>File list</source>
        <translation>Lista de archivos</translation>
    </message>
    <message>
        <source>Split every</source>
        <translation>Cortar cada</translation>
    </message>
    <message>
        <source>Split unit</source>
        <translation>Unidad de corte</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>Bitrate (kbps)</source>
        <translation>Tasa de bits (kbps)</translation>
    </message>
    <message>
        <source>Rate (Hz)</source>
        <translation>Frecuencia de muestreo (Hz)</translation>
    </message>
    <message>
        <source>Audio channel</source>
        <translation>Canal de audio</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Browse for the output folder</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Stop conversion</source>
        <translation>Detener la conversión</translation>
    </message>
</context>
<context>
    <name>BatchDriver</name>
    <message>
        <source>the converter could not be started</source>
        <translation>no se pudo iniciar el conversor</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>the converter stopped responding</source>
        <translation>el conversor dejó de responder</translation>
    </message>
    <message>
        <source>the converter was ended before it finished</source>
        <translation>el conversor se cerró antes de terminar</translation>
    </message>
    <message>
        <source>the converter&apos;s exit status was lost</source>
        <translation>se perdió el código de salida del conversor</translation>
    </message>
    <message>
        <source> (partial output removed)</source>
        <translation> (salida parcial eliminada)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Please add a file</source>
        <translation>Añada un archivo</translation>
    </message>
    <message>
        <source>Please choose a bitrate</source>
        <translation>Elija una tasa de bits</translation>
    </message>
    <message>
        <source>Please choose a sample rate</source>
        <translation>Elija una frecuencia de muestreo</translation>
    </message>
    <message>
        <source>Please choose a channel</source>
        <translation>Elija un canal</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Preparing Files...</source>
        <translation>Preparando...</translation>
    </message>
    <message>
        <source>the conversion failed</source>
        <translation>la conversión falló</translation>
    </message>
    <message>
        <source>cannot replace a piece: </source>
        <translation>no se puede reemplazar una parte: </translation>
    </message>
    <message>
        <source>no chapter marks, so it was cut by the piece length</source>
        <translation>sin marcas de capítulo, se ha cortado por la duración de las partes</translation>
    </message>
    <message>
        <source>cannot write the tags of a piece: </source>
        <translation>no se pueden escribir las etiquetas de una parte: </translation>
    </message>
    <message>
        <source>the pieces could not be written again</source>
        <translation>no se pudieron reescribir las partes</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Detenido.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used (%2). Please choose another folder.</source>
        <translation>No se puede usar la carpeta de salida «%1» (%2). Elija otra carpeta.</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>the converter ended with exit status %1</source>
        <translation>el convertidor terminó con el código de salida %1</translation>
    </message>
    <message>
        <source>the converter ended without an error but wrote nothing</source>
        <translation>el convertidor terminó sin error pero no escribió nada</translation>
    </message>
    <message>
        <source>the converter ended with exit status %1 and wrote nothing</source>
        <translation>el convertidor terminó con el código de salida %1 y no escribió nada</translation>
    </message>
    <message>
        <source>Finding pauses...</source>
        <translation>Buscando pausas...</translation>
    </message>
    <message>
        <source>the length is unknown, so the pieces cannot be planned</source>
        <translation>la duración es desconocida, no se pueden planificar las partes</translation>
    </message>
    <message>
        <source>Please give how far a cut may move to reach a pause</source>
        <translation>Indique hasta dónde puede moverse un corte para llegar a una pausa</translation>
    </message>
    <message>
        <source>Please give the number of parts</source>
        <translation>Indique el número de partes</translation>
    </message>
    <message>
        <source>Please give the times to split at (such as 1:30, 4:05.5), or a file of them</source>
        <translation>Indique los momentos de corte (como 1:30, 4:05.5) o un archivo con ellos</translation>
    </message>
    <message>
        <source>%1 is in the output folder already</source>
        <translation>%1 ya está en la carpeta de salida</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>File %1 of %2</source>
        <translation>Archivo %1 de %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>quedan %1</translation>
    </message>
    <message>
        <source>estimating...</source>
        <translation>calculando...</translation>
    </message>
    <message>
        <source>%1 converted</source>
        <translation>Convertidos: %1</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, fallidos: %1</translation>
    </message>
    <message>
        <source>, stopped</source>
        <translation>, detenido</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 archivo convertido</translation>
    </message>
    <message>
        <source>%1 files converted</source>
        <translation>%1 archivos convertidos</translation>
    </message>
    <message>
        <source>Files %1-%2 of %3</source>
        <translation>Archivos %1-%2 de %3</translation>
    </message>
    <message>
        <source>%1 planned</source>
        <translation>Planificados: %1</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, omitidos: %1</translation>
    </message>
</context>
<context>
    <name>BatchReport</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 horas</translation>
    </message>
    <message>
        <source>1 channel</source>
        <translation>1 canal</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canales</translation>
    </message>
    <message>
        <source>converted</source>
        <translation>convertido</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>aviso</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallido</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenido</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>no iniciado</translation>
    </message>
    <message>
        <source>1 segment</source>
        <translation>1 segmento</translation>
    </message>
    <message>
        <source>%1 segments</source>
        <translation>%1 segmentos</translation>
    </message>
    <message>
        <source>Started:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Ended:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Split:</source>
        <translation>Corte:</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Salida:</translation>
    </message>
    <message>
        <source>Brisquel batch report</source>
        <translation>Informe de lote de Brisquel</translation>
    </message>
    <message>
        <source> (stopped)</source>
        <translation> (detenido)</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed, %3 with a warning, %4 left in the list</source>
        <translation>%1 convertidos, %2 fallidos, %3 con aviso, %4 quedan en la lista</translation>
    </message>
    <message>
        <source>written</source>
        <translation>escrito</translation>
    </message>
    <message>
        <source>not split</source>
        <translation>sin dividir</translation>
    </message>
    <message>
        <source>The report could not be written to %1: %2</source>
        <translation>No se pudo escribir el informe en %1: %2</translation>
    </message>
    <message>
        <source>no report written</source>
        <translation>no se escribió el informe</translation>
    </message>
    <message>
        <source>copied</source>
        <translation>copiado</translation>
    </message>
    <message>
        <source>copied (as the input: %1)</source>
        <translation>copiado (como la entrada: %1)</translation>
    </message>
    <message>
        <source>vorbis quality %1</source>
        <translation>calidad vorbis %1</translation>
    </message>
    <message>
        <source>16-bit PCM</source>
        <translation>PCM de 16 bits</translation>
    </message>
    <message>
        <source>lossless</source>
        <translation>sin pérdida</translation>
    </message>
    <message>
        <source>piece %1: from %2, %3 long</source>
        <translation>parte %1: desde %2, dura %3</translation>
    </message>
    <message>
        <source>; no pause near %1, cut there by the clock</source>
        <translation>; ninguna pausa cerca de %1, cortado allí según el reloj</translation>
    </message>
    <message>
        <source>; cut in a pause, %1 s from the clock&apos;s %2</source>
        <translation>; cortado en una pausa, a %1 s del punto %2 del reloj</translation>
    </message>
    <message>
        <source>cut at %1 ignored: at or past the end</source>
        <translation>corte en %1 ignorado: en el final o después</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>omitido</translation>
    </message>
    <message>
        <source>, %1 skipped as their pieces were there</source>
        <translation>, %1 omitidos porque sus partes ya estaban</translation>
    </message>
</context>
<context>
    <name>DOSOutputs</name>
    <message>
        <source>Command Line empty</source>
        <translation>Línea de comandos vacía</translation>
    </message>
    <message>
        <source>CreatePipe failed. Error: </source>
        <translation>No se pudo crear la tubería. Error: </translation>
    </message>
    <message>
        <source>File or command not found</source>
        <translation>Archivo o comando no encontrado</translation>
    </message>
</context>
<context>
    <name>FailureReport</name>
    <message>
        <source>Done, %1 failed.</source>
        <translation>Terminado, fallidos: %1.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminado.</translation>
    </message>
    <message>
        <source>Done, %1 with warnings.</source>
        <translation>Terminado, con avisos: %1.</translation>
    </message>
    <message>
        <source>no output was written</source>
        <translation>no se escribió ninguna salida</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message>
        <source>1 file was not converted:</source>
        <translation>1 archivo no se convirtió:</translation>
    </message>
    <message>
        <source>%1 files were not converted:</source>
        <translation>%1 archivos no se convirtieron:</translation>
    </message>
    <message>
        <source>1 file was converted with a warning:</source>
        <translation>1 archivo se convirtió con un aviso:</translation>
    </message>
    <message>
        <source>%1 files were converted with warnings:</source>
        <translation>%1 archivos se convirtieron con avisos:</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>MP3 Audio</source>
        <translation>Audio MP3</translation>
    </message>
    <message>
        <source>WAVE Files</source>
        <translation>Archivos WAVE</translation>
    </message>
    <message>
        <source>WMA Audio</source>
        <translation>Audio WMA</translation>
    </message>
    <message>
        <source>FLAC Files</source>
        <translation>Archivos FLAC</translation>
    </message>
    <message>
        <source>AAC Files</source>
        <translation>Archivos AAC</translation>
    </message>
    <message>
        <source>AC3 Files</source>
        <translation>Archivos AC3</translation>
    </message>
    <message>
        <source>OGG Files</source>
        <translation>Archivos OGG</translation>
    </message>
    <message>
        <source>MPEG4 Files</source>
        <translation>Archivos MPEG4</translation>
    </message>
    <message>
        <source>AVI Files</source>
        <translation>Archivos AVI</translation>
    </message>
    <message>
        <source>MPG Files</source>
        <translation>Archivos MPG</translation>
    </message>
    <message>
        <source>WMV Files</source>
        <translation>Archivos WMV</translation>
    </message>
    <message>
        <source>Flash Video</source>
        <translation>Vídeo Flash</translation>
    </message>
    <message>
        <source>QuickTime Format</source>
        <translation>Formato QuickTime</translation>
    </message>
    <message>
        <source>DVD VOB</source>
        <translation>DVD VOB</translation>
    </message>
    <message>
        <source>Real Video</source>
        <translation>Vídeo Real</translation>
    </message>
    <message>
        <source>3GP Video</source>
        <translation>Vídeo 3GP</translation>
    </message>
    <message>
        <source>All Media Formats</source>
        <translation>Todos los formatos multimedia</translation>
    </message>
    <message>
        <source>M4A Audio</source>
        <translation>Audio M4A</translation>
    </message>
    <message>
        <source>Opus Audio</source>
        <translation>Audio Opus</translation>
    </message>
    <message>
        <source>All supported formats</source>
        <translation>Todos los formatos admitidos</translation>
    </message>
    <message>
        <source>Cue Sheets</source>
        <translation>Hojas cue</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please select a folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
    <message>
        <source>Open Files</source>
        <translation>Abrir archivos</translation>
    </message>
    <message>
        <source>Open the report of this batch</source>
        <translation>Abrir el informe de este lote</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Files Here</source>
        <translation>Arrastre archivos aquí</translation>
    </message>
    <message>
        <source>Searching Files...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>The list holds at most %1 files: 1 file was left out.</source>
        <translation>La lista admite como máximo %1 archivos: se omitió 1 archivo.</translation>
    </message>
    <message>
        <source>The list holds at most %1 files: %2 files were left out.</source>
        <translation>La lista admite como máximo %1 archivos: se omitieron %2 archivos.</translation>
    </message>
    <message>
        <source>Drop to add to the list</source>
        <translation>Suelte para añadir</translation>
    </message>
    <message>
        <source>Files join the queue in the order dropped; folders are searched</source>
        <translation>En el orden soltado; las carpetas se recorren</translation>
    </message>
    <message>
        <source>Drag media files onto this DropZone</source>
        <translation>Arrastre archivos multimedia a esta zona</translation>
    </message>
    <message>
        <source>Brisquel - Help</source>
        <translation>Brisquel - Ayuda</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Quitar la selección</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Quitar todo</translation>
    </message>
    <message>
        <source>Split Time Unit</source>
        <translation>Unidad de tiempo del corte</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutos</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Horas</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Tasa de bits de audio</translation>
    </message>
    <message>
        <source>Audio Rate</source>
        <translation>Frecuencia de muestreo</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>MP3 Audio Channel(Stereo or Mono)</source>
        <translation>Canal de audio MP3 (estéreo o mono)</translation>
    </message>
    <message>
        <source>Select a Folder to Output</source>
        <translation>Elija una carpeta de salida</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>The path has unknown characters.<byte value="xd"/>
Changed to the default path %1.</source>
        <translation>La ruta tiene caracteres desconocidos.<byte value="xd"/>
Se cambió a la ruta predeterminada %1.</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Stop the conversion (Esc)</source>
        <translation>Detener la conversión (Esc)</translation>
    </message>
    <message>
        <source>Brisquel - Ver %1.%2.%3</source>
        <translation>Brisquel - Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>Split every</source>
        <translation>Dividir cada</translation>
    </message>
    <message>
        <source>Split every, near a pause</source>
        <translation>Cada, cerca de una pausa</translation>
    </message>
    <message>
        <source>Split at every pause</source>
        <translation>Dividir en cada pausa</translation>
    </message>
    <message>
        <source>Split into equal parts</source>
        <translation>Dividir en partes iguales</translation>
    </message>
    <message>
        <source>Split at given times</source>
        <translation>Dividir en momentos dados</translation>
    </message>
    <message>
        <source>How files are split</source>
        <translation>Cómo se dividen los archivos</translation>
    </message>
    <message>
        <source>How far a cut may move to reach a pause, in the split&apos;s unit</source>
        <translation>Hasta dónde puede moverse un corte para llegar a una pausa, en la unidad de la división</translation>
    </message>
    <message>
        <source>Number of parts</source>
        <translation>Número de partes</translation>
    </message>
    <message>
        <source>parts of equal length</source>
        <translation>partes de igual duración</translation>
    </message>
    <message>
        <source>Times to split at ([hh:]mm:ss, separated by commas), or a file of them</source>
        <translation>Momentos de corte ([hh:]mm:ss, separados por comas) o un archivo con ellos</translation>
    </message>
    <message>
        <source>Choose a file of cut times</source>
        <translation>Elegir un archivo de momentos de corte</translation>
    </message>
    <message>
        <source>Pause length and level: see Setting</source>
        <translation>Pausas: ver Ajustes</translation>
    </message>
    <message>
        <source>Cut lists (*.txt)</source>
        <translation>Listas de cortes (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>Queue failed files again</source>
        <translation>Volver a encolar los fallidos</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>PCM</source>
        <translation>PCM</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sin pérdida</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Split by chapters</source>
        <translation>Dividir por capítulos</translation>
    </message>
    <message>
        <source>if none</source>
        <translation>si no hay</translation>
    </message>
    <message>
        <source>Files without chapter marks are split by this length</source>
        <translation>Los archivos sin marcas de capítulo se dividen según esta duración</translation>
    </message>
</context>
<context>
    <name>NameTemplate</name>
    <message>
        <source>the name template is empty</source>
        <translation>la plantilla de nombre está vacía</translation>
    </message>
    <message>
        <source>a &quot;}&quot; without its &quot;{&quot; in the name template &quot;%1&quot; (write &quot;}}&quot; for the character)</source>
        <translation>una «}» sin su «{» en la plantilla de nombre «%1» (escriba «}}» para el carácter)</translation>
    </message>
    <message>
        <source>an unclosed &quot;{&quot; in the name template &quot;%1&quot;</source>
        <translation>una «{» sin cerrar en la plantilla de nombre «%1»</translation>
    </message>
    <message>
        <source>unknown field {%1} in the name template: use {base}, {n}, {k}, {N}, {title}, {artist}, {album} or {track}, and {n:05} for a number of five digits</source>
        <translation>campo desconocido {%1} en la plantilla de nombre: use {base}, {n}, {k}, {N}, {title}, {artist}, {album} o {track}, y {n:05} para un número de cinco cifras</translation>
    </message>
    <message>
        <source>{%1} in the name template: only {n}, {k}, {N} and {track} take a width, from 1 to 32 digits ({n:05})</source>
        <translation>{%1} en la plantilla de nombre: solo {n}, {k}, {N} y {track} admiten un ancho, de 1 a 32 cifras ({n:05})</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Sound Reminder:</source>
        <translation>Aviso sonoro:</translation>
    </message>
    <message>
        <source>Cutter Setting:</source>
        <translation>Corte:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De:</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>Minutes must less than 60</source>
        <translation>Los minutos deben ser menos de 60</translation>
    </message>
    <message>
        <source>Seconds must less than 60</source>
        <translation>Los segundos deben ser menos de 60</translation>
    </message>
    <message>
        <source>Split without re-encoding when the file already has the output format</source>
        <translation>Dividir sin recodificar si el archivo ya tiene el formato de salida</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Music Cutter</source>
        <translation>Cortar música</translation>
    </message>
    <message>
        <source>Conversions at once:</source>
        <translation>A la vez:</translation>
    </message>
    <message>
        <source>Keep the sub-folders of an added folder in the output folder</source>
        <translation>Conservar las subcarpetas de una carpeta añadida en la carpeta de salida</translation>
    </message>
    <message>
        <source>Pauses for splitting:</source>
        <translation>Pausas para dividir:</translation>
    </message>
    <message>
        <source>Shortest pause:</source>
        <translation>Pausa mínima:</translation>
    </message>
    <message>
        <source>Quieter than:</source>
        <translation>Más bajo que:</translation>
    </message>
    <message>
        <source>Shortest piece:</source>
        <translation>Pieza mínima:</translation>
    </message>
    <message>
        <source>Piece names:</source>
        <translation>Nombres de las partes:</translation>
    </message>
    <message>
        <source>{base} the file&apos;s name, {n} the piece&apos;s number from 0, {k} from 1, {N} the number of pieces, {title}, {artist}, {album}, {track}; {n:05} pads to five digits. Empty: {base}{n:05}, or {k:02} - {title} for pieces with titles.</source>
        <translation>{base} el nombre del archivo, {n} el número de la parte desde 0, {k} desde 1, {N} el número de partes, {title}, {artist}, {album}, {track}; {n:05} rellena hasta cinco cifras. Vacío: {base}{n:05}, o {k:02} - {title} para partes con título.</translation>
    </message>
    <message>
        <source>Pieces already there:</source>
        <translation>Partes ya existentes:</translation>
    </message>
    <message>
        <source>Replace them</source>
        <translation>Reemplazarlas</translation>
    </message>
    <message>
        <source>Skip the file</source>
        <translation>Omitir el archivo</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Conservar ambas</translation>
    </message>
    <message>
        <source>Replace: the file&apos;s earlier pieces that the new set lacks are removed too. Skip: a file whose first piece is there is left out. Keep both: the new pieces are numbered, as &quot;a (2)00000.mp3&quot;.</source>
        <translation>Reemplazar: también se eliminan las partes anteriores del archivo que el nuevo conjunto no tiene. Omitir: se deja fuera un archivo cuya primera parte ya está. Conservar ambas: las partes nuevas se numeran, como «a (2)00000.mp3».</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>pieces named &quot;%1&quot;, as %2 is an input of this batch</source>
        <translation>partes llamadas «%1», ya que %2 es una entrada de este lote</translation>
    </message>
    <message>
        <source>pieces named &quot;%1&quot;, as another conversion is writing %2</source>
        <translation>partes llamadas «%1», ya que otra conversión está escribiendo %2</translation>
    </message>
    <message>
        <source>cannot move a piece into the output folder: </source>
        <translation>no se puede mover una parte a la carpeta de salida: </translation>
    </message>
    <message>
        <source>pieces named &quot;%1&quot;, as %2 is in the output folder already</source>
        <translation>partes llamadas «%1», ya que %2 ya está en la carpeta de salida</translation>
    </message>
    <message>
        <source>pieces named &quot;%1&quot;, as another file of this batch has a piece named %2</source>
        <translation>partes llamadas «%1», ya que otro archivo de este lote tiene una parte llamada %2</translation>
    </message>
    <message>
        <source>removed from an earlier run: %1</source>
        <translation>partes de un lote anterior eliminadas: %1</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>the running Brisquel did not take the files</source>
        <translation>el Brisquel que ya está abierto no aceptó los archivos</translation>
    </message>
    <message>
        <source>no display to show the window on; brisquel-cli converts without one</source>
        <translation>no hay pantalla en la que mostrar la ventana; brisquel-cli convierte sin ella</translation>
    </message>
    <message>
        <source>cannot make the private folder %1: %2</source>
        <translation>no se puede crear la carpeta privada %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s alone; Brisquel keeps its lock only in such a folder</source>
        <translation>%1 no es una carpeta solo de este usuario; Brisquel solo guarda su bloqueo en una carpeta así</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>Usage: brisquel [OPTION]... [FILE|FOLDER]...
Convert audio and video files and split them into parts of equal length.

Every FILE is queued, and every file found in a FOLDER and its subfolders, in
the order given. When Brisquel runs already, they are added to its list.

  -h, --help     show this help and exit
      --version  show the version and exit
      --         take every argument after this as a file or folder
</source>
        <translation>Uso: brisquel [OPCIÓN]... [ARCHIVO|CARPETA]...
Convierte archivos de audio y vídeo y los divide en partes de igual duración.

Cada ARCHIVO se pone en la lista, y cada archivo que haya en una CARPETA y sus
subcarpetas, en el orden dado. Si Brisquel ya está abierto, se añaden a su lista.

  -h, --help     mostrar esta ayuda y salir
      --version  mostrar la versión y salir
      --         tomar cada argumento siguiente como archivo o carpeta
</translation>
    </message>
</context>
<context>
    <name>ShortConversion</name>
    <message>
        <source>only %1 s of %2 s could be read</source>
        <translation>solo se pudieron leer %1 s de %2 s</translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>Add</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>START NOW!</source>
        <translation>¡INICIAR!</translation>
    </message>
    <message>
        <source>Audio Converter &amp; Splitter</source>
        <translation>Convertir y dividir audio</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato de salida:</translation>
    </message>
    <message>
        <source>Bitrate (Kbps):</source>
        <translation>Bits (kbps):</translation>
    </message>
    <message>
        <source>Rate (Hz):</source>
        <translation>Frec. (Hz):</translation>
    </message>
    <message>
        <source>Audio Channel:</source>
        <translation>Canal de audio:</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Carpeta de salida:</translation>
    </message>
    <message>
        <source>Progress (%):</source>
        <translation>Progreso (%):</translation>
    </message>
    <message>
        <source>Convert and split</source>
        <translation>Convertir y dividir</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>DETENER</translation>
    </message>
    <message>
        <source>Stop the conversion</source>
        <translation>Detener la conversión</translation>
    </message>
    <message>
        <source>File List</source>
        <translation>Lista de archivos</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Ajustes de salida</translation>
    </message>
</context>
</TS>
