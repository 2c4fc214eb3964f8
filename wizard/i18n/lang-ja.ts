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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>::SetFileSize()</name>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DriveComboBox</name>
    <message>
        <source>DVD-ROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Click the link in the error message for more information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FerrioDlg</name>
    <message>
        <source>Tavo Roam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Tavo Roam™</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SuperComboBox</name>
    <message>
        <source>DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drive</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
