<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>::GetToolTip()</name>
    <message>
        <source>File path:	%1
File size:	%2
Resolution:	%3 x %4
Frame rate:	%5 fps</source>
        <translation>Ruta del archivo:	%1
Tamaño del archivo:	%2
Resolución:	%3 x %4
Velocidad de fotogramas:	%5 fps</translation>
    </message>
</context>
<context>
    <name>::SetFileSize()</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
</context>
<context>
    <name>CommandLineArguments</name>
    <message>
        <source>Nothing was started: no arguments were given (a transfer needs -xfer and -id with a device number).</source>
        <translation>No se inició nada: no se indicó ningún argumento (una transferencia necesita -xfer y -id con un número de dispositivo).</translation>
    </message>
    <message>
        <source>Nothing was started: the option -xfer is missing.</source>
        <translation>No se inició nada: falta la opción -xfer.</translation>
    </message>
    <message>
        <source>Nothing was started: the option -id is missing.</source>
        <translation>No se inició nada: falta la opción -id.</translation>
    </message>
    <message>
        <source>Nothing was started: -id must be followed by a device number.</source>
        <translation>No se inició nada: -id debe ir seguido de un número de dispositivo.</translation>
    </message>
    <message>
        <source>Nothing was started: &quot;%1&quot; is not a device number (0 to 4294967295).</source>
        <translation>No se inició nada: «%1» no es un número de dispositivo (de 0 a 4294967295).</translation>
    </message>
</context>
<context>
    <name>DriveComboBox</name>
    <message>
        <source>DVD-ROM</source>
        <translation>DVD-ROM</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Equipo</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Click the link in the error message for more information</source>
        <translation>Haga clic en el enlace del mensaje de error para obtener más información</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation>Reproductor de DVD</translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation>Reproductor de Blu-ray</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>Televisor</translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation>Playstation 3</translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation>Teléfono móvil</translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation>Con Tavo Roam solo puede realizar una transferencia a la vez. Termine o cierre la transferencia actual antes de continuar.</translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation>Error al añadir el vídeo</translation>
    </message>
    <message>
        <source>The file %1 is too large for a CD.</source>
        <translation>El archivo %1 es demasiado grande para un CD.</translation>
    </message>
    <message>
        <source>Files can&apos;t be added to the disc in the drive: only a disc written as ISO 9660 takes more files. Insert a blank disc.</source>
        <translation>No se pueden añadir archivos al disco de la unidad: solo un disco grabado como ISO 9660 admite más archivos. Inserte un disco virgen.</translation>
    </message>
    <message>
        <source>There is no room left for the disc image in the folder %1.</source>
        <translation>No queda espacio para la imagen del disco en la carpeta %1.</translation>
    </message>
    <message>
        <source>Image file drive %1</source>
        <translation>Unidad de archivo de imagen %1</translation>
    </message>
</context>
<context>
    <name>FerrioDlg</name>
    <message>
        <source>Tavo Roam</source>
        <translation>Tavo Roam</translation>
    </message>
    <message>
        <source>Welcome to Tavo Roam™</source>
        <translation>Bienvenido a Tavo Roam™</translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation>Con Tavo Roam™ es fácil ver sus vídeos favoritos en su reproductor de DVD, reproductor de Blu-ray, PlayStation® 3 o televisor digital: transfiéralos con una unidad USB o grábelos en un disco.</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation>Haga clic en «Siguiente» para empezar.</translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation>Elija el tipo de dispositivo</translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation>¿Qué tipo de dispositivo con certificación Tavo tiene?</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Recomendado</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Ayúdeme a elegir&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation>Elija un método de transferencia</translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation>¿Cómo desea transferir sus vídeos?</translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation>Grabar un CD/DVD</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>Unidad USB</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Equipo</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Más información&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation>Añadir o quitar vídeos</translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation>Espacio disponible:</translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation>Ninguna unidad</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Su unidad USB o disco está lleno. Quite uno o más vídeos para continuar.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de destino</translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation>Tiempo de transferencia: </translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation>Transfiriendo vídeos</translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation>Convirtiendo vídeo</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Calculando...</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>Transferencia completada</translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam™ ha transferido correctamente sus vídeos a su disco o unidad USB. Su configuración se guardará para que la próxima transferencia a este dispositivo sea más rápida.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Para ver su vídeo, inserte el disco o la unidad USB en su dispositivo con certificación Tavo. ¡Que lo disfrute!</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DISPOSITIVO</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>MÉTODO</translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation>VÍDEOS</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>TRANSFERENCIA</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation>No se ha encontrado ninguna grabadora de CD/DVD.</translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation>No se ha encontrado ninguna unidad USB. Inserte una unidad USB.</translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation>No se ha detectado ningún disco. Inserte un disco o seleccione otra unidad para continuar.</translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation>No se ha detectado ninguna unidad USB. Inserte una unidad USB o seleccione otra unidad para continuar.</translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation>No se puede escribir en el disco insertado. Inserte otro disco para continuar.</translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation>No se puede escribir en la unidad USB insertada. Inserte otra unidad USB para continuar.</translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation>Su disco está lleno. Inserte otro disco para continuar.</translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation>Su unidad USB está llena. Quite uno o más vídeos para continuar.</translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation>Su unidad está llena. Quite uno o más vídeos para continuar.</translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation>Su unidad USB no tiene suficiente espacio libre para esta transferencia. Quite uno o más vídeos o libere espacio en su unidad USB para continuar.</translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation>Su unidad no tiene suficiente espacio libre para esta transferencia. Quite uno o más vídeos o libere espacio en su disco duro para continuar.</translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation>La unidad USB debe tener el formato %1. Inserte otra unidad USB para continuar.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation>Si cierra la ventana, perderá el progreso.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation>¿Seguro que desea cancelar esta transferencia y cerrar la ventana?</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation>Elija esta opción solo si tiene un dispositivo con certificación Tavo HD (%1)</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation>Elija esta opción solo si tiene un dispositivo con certificación Tavo 10 HD (%1)</translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation>Esta opción funciona con cualquier dispositivo con certificación Tavo (%1)</translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation>Inserte una unidad USB</translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation>Guardar en la carpeta seleccionada</translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation>Tiempo restante estimado:</translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation>Seleccione la carpeta de destino</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>Abrir vídeo</translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation>Archivos de entrada ya en la cola</translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation>Tavo Roam no ha añadido los siguientes archivos de entrada porque ya están en la cola:

%1</translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation>Tavo Ferrio no puede reconocer los siguientes archivos:</translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation>Error %1: es necesario actualizar el software de Tavo para convertir este vídeo.</translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation>Error %1: no se puede descargar el códec de Tavo. Compruebe su conexión a Internet e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation>Archivos no válidos</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation>Analizando... %1/%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Información del archivo</translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation>¿Por qué algunos tipos de archivo tardan más en transferirse que otros?</translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation>Es posible que Tavo Roam tenga que convertir sus archivos para que sean compatibles con su dispositivo con certificación Tavo. 

Los archivos más grandes también pueden tardar más en transferirse que los pequeños.</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam ha transferido correctamente sus vídeos a su CD/DVD. Sus opciones se guardarán para que la próxima transferencia a este dispositivo sea más rápida.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation>Para ver su vídeo, inserte el disco en su dispositivo con certificación Tavo. ¡Que lo disfrute!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam ha transferido correctamente sus vídeos a su unidad USB. Sus opciones se guardarán para que la próxima transferencia a este dispositivo sea más rápida.</translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Para ver su vídeo, conecte la unidad USB a su dispositivo con certificación Tavo. ¡Que lo disfrute!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam ha transferido correctamente sus vídeos a su equipo. Sus opciones se guardarán para que la próxima transferencia a este dispositivo sea más rápida.</translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation>Grabando disco</translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation>Transfiriendo a la unidad USB</translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation>Transfiriendo a la carpeta seleccionada</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>Error en la transferencia</translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation>Convirtiendo vídeo %1 de %2</translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation>Transferencia cancelada.</translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation>Error %1: se ha producido un error con el archivo %2 y no se puede convertir. La transferencia no se puede completar.</translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation>Error: %1. Se ha producido un error con el archivo %2 y no se puede convertir. 

¿Desea continuar con la transferencia de los archivos restantes? </translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation>Transfiriendo vídeos: %1 de %2</translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation>Transferencia completada.</translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation>Si cancela la transferencia, perderá el progreso.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation>¿Seguro que desea cancelar esta transferencia?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation>Descargando códecs de Tavo</translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation>Es necesario actualizar el software de Tavo para convertir este vídeo.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>Archivos %1</translation>
    </message>
    <message>
        <source>The disc in the drive holds data. Writing your videos erases everything on it. Erase the disc and continue?</source>
        <translation>El disco de la unidad contiene datos. Al grabar sus vídeos se borrará todo su contenido. ¿Borrar el disco y continuar?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>The work folder %1 does not have enough free space to convert these videos.  Please remove one or more videos or make room in the work folder to continue.</source>
        <translation>La carpeta de trabajo %1 no tiene suficiente espacio libre para convertir estos vídeos.  Quite uno o más vídeos o libere espacio en la carpeta de trabajo para continuar.</translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation>Tiempo estimado</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>Error de conversión</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Burning</source>
        <translation>Grabando</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>Transfiriendo</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallido</translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation>Ayuda para elegir el tipo de dispositivo</translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation>La opción recomendada es compatible con cualquier dispositivo con certificación Tavo. Si no está seguro de qué tipo de dispositivo tiene, elija siempre la opción recomendada.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Más información sobre los dispositivos con certificación Tavo&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>SuperComboBox</name>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>drive</source>
        <translation>unidad</translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>El archivo %1 ya no existe.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>No se puede leer el archivo %1: %2.</translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation>La carpeta de destino %1 no existe.</translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation>No se puede escribir en el destino %1.</translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation>No hay suficiente espacio libre en el destino para copiar %1.</translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation>El archivo %1 es demasiado grande para el sistema de archivos del destino.</translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation>Error al copiar %1 en %2: %3.</translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation>No se han podido escribir los archivos en el disco.</translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation>No se ha elegido ningún destino.</translation>
    </message>
    <message>
        <source>The file %1 changed while it was being transferred.</source>
        <translation>El archivo %1 cambió mientras se transfería.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 es un dispositivo, no un archivo.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a file.</source>
        <translation>%1 es una tubería, no un archivo.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 no es un archivo normal.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 es una carpeta, no un archivo.</translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation>Vídeo no compatible</translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation>Lo sentimos, Tavo Roam no admite este tipo de archivo</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Más información&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation>Descargando códecs de Tavo...</translation>
    </message>
</context>
</TS>
