<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>::GetToolTip()</name>
    <message>
        <source>File path:	%1
File size:	%2
Resolution:	%3 x %4
Frame rate:	%5 fps</source>
        <translation>ファイルのパス:	%1
ファイル サイズ:	%2
解像度:	%3 x %4
フレーム レート:	%5 fps</translation>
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
        <translation>何も開始されませんでした: 引数が指定されていません (転送には -xfer と、デバイス番号付きの -id が必要です)。</translation>
    </message>
    <message>
        <source>Nothing was started: the option -xfer is missing.</source>
        <translation>何も開始されませんでした: オプション -xfer がありません。</translation>
    </message>
    <message>
        <source>Nothing was started: the option -id is missing.</source>
        <translation>何も開始されませんでした: オプション -id がありません。</translation>
    </message>
    <message>
        <source>Nothing was started: -id must be followed by a device number.</source>
        <translation>何も開始されませんでした: -id の後にはデバイス番号が必要です。</translation>
    </message>
    <message>
        <source>Nothing was started: &quot;%1&quot; is not a device number (0 to 4294967295).</source>
        <translation>何も開始されませんでした: 「%1」はデバイス番号 (0～4294967295) ではありません。</translation>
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
        <translation>コンピューター</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Click the link in the error message for more information</source>
        <translation>詳しくは、エラー メッセージ内のリンクをクリックしてください</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation>DVD プレーヤー</translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation>Blu-ray プレーヤー</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>テレビ</translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation>Playstation 3</translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation>携帯電話</translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation>Tavo Roam で同時に実行できる転送は 1 つだけです。現在の転送を完了するか閉じてから、続行してください。</translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation>ビデオの追加エラー</translation>
    </message>
    <message>
        <source>The file %1 is too large for a CD.</source>
        <translation>ファイル %1 は CD には大きすぎます。</translation>
    </message>
    <message>
        <source>Files can&apos;t be added to the disc in the drive: only a disc written as ISO 9660 takes more files. Insert a blank disc.</source>
        <translation>ドライブのディスクにはファイルを追加できません: ファイルを追加できるのは ISO 9660 で書き込まれたディスクだけです。空のディスクを挿入してください。</translation>
    </message>
    <message>
        <source>There is no room left for the disc image in the folder %1.</source>
        <translation>フォルダー %1 にディスク イメージを保存する空き容量がありません。</translation>
    </message>
    <message>
        <source>Image file drive %1</source>
        <translation>イメージファイル ドライブ %1</translation>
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
        <translation>Tavo Roam™ へようこそ</translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation>Tavo Roam™ を使えば、USB ドライブでの転送やディスクへの書き込みによって、お気に入りのビデオを DVD プレーヤー、Blu-ray プレーヤー、PlayStation® 3、デジタル テレビで簡単に楽しめます。</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation>[次へ] をクリックして開始してください。</translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation>デバイスの種類を選択</translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation>お持ちの Tavo 認定デバイスの種類はどれですか?</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>推奨</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;選び方のヘルプ&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation>転送方法を選択</translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation>ビデオをどの方法で転送しますか?</translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation>CD/DVD に書き込む</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB ドライブ</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>コンピューター</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;詳細情報&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation>ビデオの追加と削除</translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation>残りの空き領域:</translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation>ドライブなし</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;USB ドライブまたはディスクがいっぱいです。続行するには、ビデオを 1 つ以上削除してください。&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation>合計転送時間: </translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation>ビデオを転送しています</translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation>ビデオを変換しています</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>計算しています...</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>転送完了</translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam™ はビデオをディスクまたは USB ドライブに転送しました。次回このデバイスへの転送を速くするため、設定が保存されます。</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation>ビデオを見るには、ディスクまたは USB ドライブを Tavo 認定デバイスに挿入してお楽しみください。</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>転送</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation>CD/DVD 書き込みドライブが見つかりません。</translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation>USB ドライブが見つかりません。USB ドライブを挿入してください。</translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation>ディスクが検出されません。続行するには、ディスクを挿入するか別のドライブを選択してください。</translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation>USB ドライブが検出されません。続行するには、USB ドライブを挿入するか別のドライブを選択してください。</translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation>挿入されたディスクに書き込めません。続行するには、別のディスクを挿入してください。</translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation>挿入された USB ドライブに書き込めません。続行するには、別の USB ドライブを挿入してください。</translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation>ディスクがいっぱいです。続行するには、別のディスクを挿入してください。</translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation>USB ドライブがいっぱいです。続行するには、ビデオを 1 つ以上削除してください。</translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation>ドライブがいっぱいです。続行するには、ビデオを 1 つ以上削除してください。</translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation>USB ドライブにこの転送に必要な空き領域がありません。続行するには、ビデオを 1 つ以上削除するか、USB ドライブの空き領域を増やしてください。</translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation>ドライブにこの転送に必要な空き領域がありません。続行するには、ビデオを 1 つ以上削除するか、ハード ドライブの空き領域を増やしてください。</translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation>USB ドライブは %1 でフォーマットされている必要があります。続行するには、別の USB ドライブを挿入してください。</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation>ウィンドウを閉じると、進行状況は失われます。</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation>この転送をキャンセルしてウィンドウを閉じますか?</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation>Tavo HD 認定の%1をお持ちの場合のみ選択してください</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation>Tavo 10 HD 認定の%1をお持ちの場合のみ選択してください</translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation>この選択は、すべての Tavo 認定%1で使用できます</translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation>USB ドライブを挿入</translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation>選択したフォルダーに保存</translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation>推定残り時間:</translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation>出力フォルダーを選択</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>ビデオを開く</translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation>入力ファイルは既にキューにあります</translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation>次の入力ファイルは既にキューにあるため、Tavo Roam は追加しませんでした:

%1</translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation>Tavo Ferrio は次のファイルを認識できません:</translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation>エラー %1: このビデオを変換するには、Tavo ソフトウェアを更新する必要があります。</translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation>エラー %1: Tavo コーデックをダウンロードできません。インターネット接続を確認して、もう一度お試しください</translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation>無効なファイル</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>分析しています...</translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation>分析しています... %1/%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>ファイル情報</translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation>ファイルの種類によって転送時間が長くなるのはなぜですか?</translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation>Tavo Roam では、ファイルを Tavo 認定デバイスに対応させるために変換が必要な場合があります。

また、大きなファイルは小さなファイルより転送に時間がかかることがあります。</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam はビデオを CD/DVD に転送しました。次回このデバイスへの転送を速くするため、選択内容が保存されます。</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation>ビデオを見るには、ディスクを Tavo 認定デバイスに挿入してお楽しみください。</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam はビデオを USB ドライブに転送しました。次回このデバイスへの転送を速くするため、選択内容が保存されます。</translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation>ビデオを見るには、USB ドライブを Tavo 認定デバイスに挿入してお楽しみください。</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam はビデオをコンピューターに転送しました。次回このデバイスへの転送を速くするため、選択内容が保存されます。</translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation>ディスクに書き込んでいます</translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation>USB ドライブに転送しています</translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation>選択したフォルダーに転送しています</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>転送に失敗しました</translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation>ビデオを変換しています (%1/%2)</translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation>転送がキャンセルされました。</translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation>エラー %1: ファイル %2 でエラーが発生したため、変換できません。転送を完了できません。</translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation>エラー: %1。ファイル %2 でエラーが発生したため、変換できません。

残りのファイルの転送を続行しますか? </translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation>ビデオを転送しています (%1/%2)</translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation>転送が完了しました。</translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation>転送をキャンセルすると、進行状況は失われます。</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation>この転送をキャンセルしますか?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation>Tavo コーデックをダウンロードしています</translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation>このビデオを変換するには、Tavo ソフトウェアを更新する必要があります。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>続行しますか?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 ファイル</translation>
    </message>
    <message>
        <source>The disc in the drive holds data. Writing your videos erases everything on it. Erase the disc and continue?</source>
        <translation>ドライブのディスクにはデータがあります。ビデオを書き込むと、ディスクの内容はすべて消去されます。ディスクを消去して続行しますか?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>The work folder %1 does not have enough free space to convert these videos.  Please remove one or more videos or make room in the work folder to continue.</source>
        <translation>作業フォルダー %1 には、これらのビデオを変換するのに十分な空き容量がありません。  続行するには、1 つ以上のビデオを削除するか、作業フォルダーの空き容量を増やしてください。</translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation>転送時間</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>変換エラー</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Burning</source>
        <translation>書き込み中</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>転送中</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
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
        <translation>失敗</translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation>デバイスの種類の選び方</translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation>推奨オプションは、すべての Tavo 認定デバイスに対応しています。お持ちのデバイスの種類がわからない場合は、常に推奨オプションを選択してください。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Tavo 認定デバイスの詳細&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>ドライブ</translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>ファイル %1 はもう存在しません。</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>ファイル %1 を読み取れません: %2。</translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation>出力先フォルダー %1 が存在しません。</translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation>出力先 %1 に書き込めません。</translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation>出力先に %1 をコピーするための空き領域が足りません。</translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation>ファイル %1 は出力先のファイル システムには大きすぎます。</translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation>%1 を %2 にコピーできませんでした: %3。</translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation>ファイルをディスクに書き込めませんでした。</translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation>出力先が選択されていません。</translation>
    </message>
    <message>
        <source>The file %1 changed while it was being transferred.</source>
        <translation>ファイル %1 は転送中に変更されました。</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 はデバイスで、ファイルではありません。</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a file.</source>
        <translation>%1 はパイプで、ファイルではありません。</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 は通常のファイルではありません。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 はフォルダーで、ファイルではありません。</translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation>サポートされていないビデオ</translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation>申し訳ありませんが、Tavo Roam はこの種類のファイルに対応していません</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;詳細情報&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation>Tavo コーデックをダウンロードしています...</translation>
    </message>
</context>
</TS>
