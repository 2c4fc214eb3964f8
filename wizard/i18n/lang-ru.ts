<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>::GetToolTip()</name>
    <message>
        <source>File path:	%1
File size:	%2
Resolution:	%3 x %4
Frame rate:	%5 fps</source>
        <translation>Путь к файлу:	%1
Размер файла:	%2
Разрешение:	%3 x %4
Частота кадров:	%5 кадр/с</translation>
    </message>
</context>
<context>
    <name>::SetFileSize()</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
</context>
<context>
    <name>CommandLineArguments</name>
    <message>
        <source>Nothing was started: no arguments were given (a transfer needs -xfer and -id with a device number).</source>
        <translation>Ничего не запущено: аргументы не заданы (для передачи нужны -xfer и -id с номером устройства).</translation>
    </message>
    <message>
        <source>Nothing was started: the option -xfer is missing.</source>
        <translation>Ничего не запущено: не указан параметр -xfer.</translation>
    </message>
    <message>
        <source>Nothing was started: the option -id is missing.</source>
        <translation>Ничего не запущено: не указан параметр -id.</translation>
    </message>
    <message>
        <source>Nothing was started: -id must be followed by a device number.</source>
        <translation>Ничего не запущено: после -id должен идти номер устройства.</translation>
    </message>
    <message>
        <source>Nothing was started: &quot;%1&quot; is not a device number (0 to 4294967295).</source>
        <translation>Ничего не запущено: «%1» — не номер устройства (от 0 до 4294967295).</translation>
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
        <translation>Компьютер</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Click the link in the error message for more information</source>
        <translation>Щёлкните ссылку в сообщении об ошибке, чтобы узнать подробности</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation>DVD-плеер</translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation>Blu-ray-плеер</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>Телевизор</translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation>Playstation 3</translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation>Мобильный телефон</translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation>Tavo Roam может выполнять только одну передачу за раз. Завершите или закройте текущую передачу, прежде чем продолжить.</translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation>Ошибка добавления видео</translation>
    </message>
    <message>
        <source>The file %1 is too large for a CD.</source>
        <translation>Файл %1 слишком велик для CD.</translation>
    </message>
    <message>
        <source>Files can&apos;t be added to the disc in the drive: only a disc written as ISO 9660 takes more files. Insert a blank disc.</source>
        <translation>Не удаётся добавить файлы на диск в приводе: дописывать файлы можно только на диск, записанный в ISO 9660. Вставьте чистый диск.</translation>
    </message>
    <message>
        <source>There is no room left for the disc image in the folder %1.</source>
        <translation>В папке %1 не осталось места для образа диска.</translation>
    </message>
    <message>
        <source>Image file drive %1</source>
        <translation>Привод файла образа %1</translation>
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
        <translation>Добро пожаловать в Tavo Roam™</translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation>С Tavo Roam™ легко смотреть любимые видео на DVD-плеере, Blu-ray-плеере, PlayStation® 3 или цифровом телевизоре: перенесите их на USB-накопитель или запишите на диск.</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation>Нажмите «Далее», чтобы начать.</translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation>Выберите тип устройства</translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation>Какое у вас устройство с сертификацией Tavo?</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуется</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Помочь с выбором&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation>Выберите способ передачи</translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation>Как вы хотите передать видео?</translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation>Записать CD/DVD</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB-накопитель</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Компьютер</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Подробнее&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation>Добавьте или удалите видео</translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation>Свободно:</translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation>Нет накопителя</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;USB-накопитель или диск заполнен. Удалите одно или несколько видео, чтобы продолжить.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Папка назначения</translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation>Общее время передачи: </translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation>Передача видео</translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation>Преобразование видео</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Подсчёт...</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>Передача завершена</translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam™ успешно перенёс ваши видео на диск или USB-накопитель. Ваши настройки будут сохранены, чтобы в следующий раз передача на это устройство прошла быстрее.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Чтобы посмотреть видео, вставьте диск или USB-накопитель в устройство с сертификацией Tavo. Приятного просмотра!</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>УСТРОЙСТВО</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>СПОСОБ</translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation>ВИДЕО</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>ПЕРЕДАЧА</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation>Не найден привод для записи CD/DVD.</translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation>USB-накопитель не найден. Подключите USB-накопитель.</translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation>Диск не обнаружен. Вставьте диск или выберите другой привод, чтобы продолжить.</translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation>USB-накопитель не обнаружен. Подключите USB-накопитель или выберите другой накопитель, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation>Не удаётся записать на вставленный диск. Вставьте другой диск, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation>Не удаётся записать на подключённый USB-накопитель. Подключите другой USB-накопитель, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation>Диск заполнен. Вставьте другой диск, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation>USB-накопитель заполнен. Удалите одно или несколько видео, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation>Накопитель заполнен. Удалите одно или несколько видео, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation>На USB-накопителе недостаточно свободного места для этой передачи. Удалите одно или несколько видео или освободите место на USB-накопителе, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation>На накопителе недостаточно свободного места для этой передачи. Удалите одно или несколько видео или освободите место на жёстком диске, чтобы продолжить.</translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation>USB-накопитель должен быть отформатирован в %1. Подключите другой USB-накопитель, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation>Если закрыть окно, достигнутый прогресс будет потерян.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation>Вы действительно хотите отменить передачу и закрыть окно?</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation>Выбирайте этот вариант, только если у вас устройство с сертификацией Tavo HD (%1)</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation>Выбирайте этот вариант, только если у вас устройство с сертификацией Tavo 10 HD (%1)</translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation>Этот вариант подходит для любого устройства с сертификацией Tavo (%1)</translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation>Подключите USB-накопитель</translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation>Сохранить в выбранную папку</translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation>Оставшееся время:</translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation>Выберите папку назначения</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>Открыть видео</translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation>Файлы уже в очереди</translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation>Tavo Roam не добавил следующие файлы, потому что они уже стоят в очереди:

%1</translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation>Tavo Ferrio не удаётся распознать следующие файлы:</translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation>Ошибка %1: чтобы преобразовать это видео, нужно обновить программу Tavo.</translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation>Ошибка %1: не удаётся загрузить кодек Tavo. Проверьте подключение к Интернету и повторите попытку</translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation>Недопустимые файлы</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>Анализ...</translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation>Анализ... %1/%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Сведения о файле</translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation>Почему передача одних типов файлов занимает больше времени, чем других?</translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation>Tavo Roam может понадобиться преобразовать файлы, чтобы они были совместимы с вашим устройством с сертификацией Tavo. 

Кроме того, большие файлы передаются дольше, чем маленькие.</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam успешно перенёс ваши видео на CD/DVD. Ваш выбор будет сохранён, чтобы в следующий раз передача на это устройство прошла быстрее.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation>Чтобы посмотреть видео, вставьте диск в устройство с сертификацией Tavo. Приятного просмотра!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam успешно перенёс ваши видео на USB-накопитель. Ваш выбор будет сохранён, чтобы в следующий раз передача на это устройство прошла быстрее.</translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Чтобы посмотреть видео, подключите USB-накопитель к устройству с сертификацией Tavo. Приятного просмотра!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam успешно перенёс ваши видео на компьютер. Ваш выбор будет сохранён, чтобы в следующий раз передача на это устройство прошла быстрее.</translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation>Запись диска</translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation>Передача на USB-накопитель</translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation>Передача в выбранную папку</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>Передача не удалась</translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation>Преобразование видео %1 из %2</translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation>Передача отменена.</translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation>Ошибка %1: при обработке файла %2 произошла ошибка, и его невозможно преобразовать. Передачу невозможно завершить.</translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation>Ошибка: %1. При обработке файла %2 произошла ошибка, и его невозможно преобразовать. 

Продолжить передачу остальных файлов? </translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation>Передача видео: %1 из %2</translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation>Передача завершена.</translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation>Если отменить передачу, достигнутый прогресс будет потерян.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation>Вы действительно хотите отменить передачу?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation>Загрузка кодеков Tavo</translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation>Чтобы преобразовать это видео, нужно обновить программу Tavo.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>Файлы %1</translation>
    </message>
    <message>
        <source>The disc in the drive holds data. Writing your videos erases everything on it. Erase the disc and continue?</source>
        <translation>На диске в приводе есть данные. При записи ваших видео всё на нём будет стёрто. Стереть диск и продолжить?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Стереть</translation>
    </message>
    <message>
        <source>The work folder %1 does not have enough free space to convert these videos.  Please remove one or more videos or make room in the work folder to continue.</source>
        <translation>В рабочей папке %1 недостаточно свободного места для преобразования этих видео.  Чтобы продолжить, удалите одно или несколько видео или освободите место в рабочей папке.</translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход выполнения</translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation>Время передачи</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Выполняется</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>Ошибка преобразования</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>Burning</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>ТБ</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Сбой</translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation>Помощь в выборе типа устройства</translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation>Рекомендуемый вариант совместим с любым устройством с сертификацией Tavo. Если вы не знаете, какой у вас тип устройства, всегда выбирайте рекомендуемый вариант.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Подробнее об устройствах с сертификацией Tavo&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>привод</translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>Файл %1 больше не существует.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Не удаётся прочитать файл %1: %2.</translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation>Папка назначения %1 не существует.</translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation>Не удаётся записать в папку назначения %1.</translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation>В месте назначения недостаточно свободного места, чтобы скопировать %1.</translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation>Файл %1 слишком велик для файловой системы места назначения.</translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation>Не удалось скопировать %1 в %2: %3.</translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation>Не удалось записать файлы на диск.</translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation>Место назначения не выбрано.</translation>
    </message>
    <message>
        <source>The file %1 changed while it was being transferred.</source>
        <translation>Файл %1 изменился во время передачи.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 — это устройство, а не файл.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a file.</source>
        <translation>%1 — это канал, а не файл.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 не является обычным файлом.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 — это папка, а не файл.</translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation>Неподдерживаемое видео</translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation>К сожалению, Tavo Roam не поддерживает этот тип файлов</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Подробнее&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation>Загрузка кодеков Tavo...</translation>
    </message>
</context>
</TS>
