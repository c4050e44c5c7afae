#include "core/document/MessageTemplates.h"

#include "core/document/TemplateLines.h"

// The templates of pain.008.001.02, the 2009 version Zelvora always wrote; each line ends in CR LF.

namespace {

QString documentTemplate()
{
    return templateLines({
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?> ",
        u"<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\" "
        u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"> ",
        u"\t<CstmrDrctDbtInitn> ",
        u"\t\t<GrpHdr>",
        u"\t\t\t<MsgId>{{GrpHdr_MsgId}}</MsgId>",
        u"\t\t\t<CreDtTm>{{GrpHdr_CreDtTm}}</CreDtTm>",
        u"\t\t\t<NbOfTxs>{{GrpHdr_NbOfTxs}}</NbOfTxs>",
        u"\t\t\t<CtrlSum>{{GrpHdr_CtrlSum}}</CtrlSum>",
        u"\t\t\t<InitgPty> ",
        u"\t\t\t\t <Nm>{{GrpHdr_InitgPty_Nm}}</Nm> ",
        u"\t\t\t\t <Id> ",
        u"\t\t\t\t\t <OrgId> ",
        u"\t\t\t\t\t\t <Othr> ",
        u"\t\t\t\t\t\t\t <Id>{{GrpHdr_InitgPty_Id_OrgId_Othr_Id}}</Id>",
        u"\t\t\t\t\t\t\t <Issr>KBO-BCE</Issr> ",
        u"\t\t\t\t\t\t </Othr> ",
        u"\t\t\t\t\t </OrgId> ",
        u"\t\t\t\t </Id> ",
        u"\t\t\t</InitgPty>",
        u"\t\t</GrpHdr>",
        u"",
        u"\t\t{{PmtInf}}\t\t\t\t\t\t\t\t\t",
        u"\t</CstmrDrctDbtInitn> ",
        u"</Document> ",
    });
}

QString paymentBlockTemplate()
{
    return templateLines({
        u"\t\t<PmtInf>",
        u"\t\t\t<PmtInfId>{{PmtInf_PmtInfId}}</PmtInfId>",
        u"\t\t\t<PmtMtd>DD</PmtMtd> ",
        u"\t\t\t<BtchBookg>true</BtchBookg>",
        u"\t\t\t<NbOfTxs>{{PmtInf_NbOfTxs}}</NbOfTxs>",
        u"\t\t\t<CtrlSum>{{PmtInf_CtrlSum}}</CtrlSum>",
        u"\t\t\t<PmtTpInf> ",
        u"\t\t\t\t<SvcLvl> ",
        u"\t\t\t\t\t<Cd>SEPA</Cd> ",
        u"\t\t\t\t</SvcLvl> ",
        u"\t\t\t\t<LclInstrm> ",
        u"\t\t\t\t\t<Cd>CORE</Cd>   ",
        u"\t\t\t\t</LclInstrm> ",
        u"\t\t\t\t<SeqTp>{{PmtInf_PmtTpInf_SeqTp}}</SeqTp>",
        u"\t\t\t</PmtTpInf>",
        u"\t\t\t<ReqdColltnDt>{{PmtInf_ReqdColltnDt}}</ReqdColltnDt>",
        u"   \t\t\t<Cdtr> ",
        u"\t\t\t\t<Nm>{{PmtInf_Cdtr_Nm}}</Nm> ",
        u"\t\t\t\t<PstlAdr> ",
        u"\t\t\t\t\t<Ctry>{{PmtInf_Cdtr_PstlAdr_Ctry}}</Ctry> ",
        u"\t\t\t\t\t<AdrLine>{{PmtInf_Cdtr_PstlAdr_AdrLine1}}</AdrLine> ",
        u"\t\t\t\t\t<AdrLine>{{PmtInf_Cdtr_PstlAdr_AdrLine2}}</AdrLine> ",
        u"\t\t\t\t</PstlAdr> ",
        u"\t\t\t</Cdtr>",
        u"\t\t\t<CdtrAcct> ",
        u"\t\t\t\t<Id> ",
        u"\t\t\t\t\t<IBAN>{{PmtInf_CdtrAcct_Id_IBAN}}</IBAN> ",
        u"\t\t\t\t</Id> ",
        u"\t\t\t</CdtrAcct>\t",
        u"\t\t\t<CdtrAgt> ",
        u"\t\t\t\t<FinInstnId> ",
        u"\t\t\t\t\t<BIC>{{PmtInf_CdtrAgt_FinInstnId_BIC}}</BIC> ",
        u"\t\t\t\t</FinInstnId> ",
        u"\t\t\t</CdtrAgt>\t",
        u"\t\t\t<ChrgBr>SLEV</ChrgBr>\t",
        u"\t\t\t<CdtrSchmeId> ",
        u"\t\t\t\t<Id>",
        u"\t\t\t\t\t<PrvtId>",
        u"\t\t\t\t\t\t<Othr>",
        u"\t\t\t\t\t\t\t<Id>{{PmtInf_CdtrSchmeId_Id_PrvtId_Othr_Id}}</Id>   ",
        u"\t\t\t\t\t\t\t<SchmeNm>",
        u"\t\t\t\t\t\t\t\t<Prtry>SEPA</Prtry>",
        u"\t\t\t\t\t\t\t</SchmeNm>",
        u" \t\t\t\t\t\t</Othr>",
        u" \t\t\t\t\t</PrvtId>",
        u"\t\t\t\t</Id>",
        u" \t\t\t</CdtrSchmeId> ",
        u"",
        u"\t\t\t{{DrctDbtTxInf}}\t\t\t\t\t\t\t\t\t",
        u"\t\t</PmtInf>",
    });
}

// The two transaction templates share their first nine lines and their last twenty-three.
QString transactionHead()
{
    return templateLines({
        u"\t\t\t<DrctDbtTxInf>",
        u"\t\t\t\t<PmtId>",
        u"\t\t\t\t\t<EndToEndId>{{PmtId_EndToEndId}}</EndToEndId>  ",
        u"\t\t\t\t</PmtId>",
        u"\t\t\t\t<InstdAmt Ccy=\"EUR\">{{InstdAmt}}</InstdAmt>",
        u"\t\t\t\t<DrctDbtTx>",
        u"\t\t\t\t\t<MndtRltdInf>",
        u"\t\t\t\t\t\t<MndtId>{{DrctDbtTx_MndtRltdInf_MndtId}}</MndtId>",
        u"   \t\t\t\t\t\t<DtOfSgntr>{{DrctDbtTx_MndtRltdInf_DtOfSgntr}}</DtOfSgntr>  ",
    });
}

QString transactionTail()
{
    return templateLines({
        u"\t\t\t\t</DrctDbtTx>",
        u"\t\t\t\t<DbtrAgt> ",
        u"\t\t\t\t\t<FinInstnId> ",
        u"\t\t\t\t\t\t<BIC>{{DbtrAgt_FinInstnId_BIC}}</BIC>  ",
        u"\t\t\t\t\t</FinInstnId> ",
        u"\t\t\t\t</DbtrAgt> ",
        u"\t\t\t\t<Dbtr>",
        u"\t\t\t\t\t<Nm>{{Dbtr_Nm}}</Nm> ",
        u"\t\t\t\t\t<PstlAdr> ",
        u"\t\t\t\t\t\t<Ctry>{{Dbtr_PstlAdr_Ctry}}</Ctry> ",
        u"\t\t\t\t\t\t<AdrLine>{{Dbtr_PstlAdr_AdrLine1}}</AdrLine> ",
        u"\t\t\t\t\t\t<AdrLine>{{Dbtr_PstlAdr_AdrLine2}}</AdrLine> ",
        u"\t\t\t\t\t</PstlAdr> ",
        u"\t\t\t\t</Dbtr>",
        u"\t\t\t\t<DbtrAcct> ",
        u"\t\t\t\t\t<Id> ",
        u"\t\t\t\t\t\t<IBAN>{{DbtrAcct_Id_IBAN}}</IBAN> ",
        u"\t\t\t\t\t</Id>",
        u" \t\t\t\t</DbtrAcct> ",
        u"\t\t\t\t<RmtInf>",
        u"\t\t\t\t\t<Ustrd>{{RmtInf_Ustrd}}</Ustrd>",
        u"\t\t\t\t</RmtInf>",
        u"\t\t\t</DrctDbtTxInf>",
    });
}

QString transactionTemplate()
{
    return transactionHead()
        + templateLines({
            u" \t\t\t\t\t</MndtRltdInf>",
        })
        + transactionTail();
}

QString transactionDom80Template()
{
    return transactionHead()
        + templateLines({
            u" \t\t\t\t\t\t<AmdmntInd>true</AmdmntInd> ",
            u" \t\t\t\t\t\t<AmdmntInfDtls>",
            u"\t\t\t\t\t\t\t<OrgnlMndtId>{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlMndtId}}</OrgnlMndtId>  ",
            u"\t\t\t\t\t\t\t<OrgnlCdtrSchmeId> ",
            u"\t\t\t\t\t\t\t\t<Id> ",
            u"\t\t\t\t\t\t\t\t\t<PrvtId> ",
            u"\t\t\t\t\t\t\t\t\t\t<Othr> ",
            u"\t\t\t\t\t\t\t\t\t\t\t<Id>"
            u"{{DrctDbtTx_MndtRltdInf_AmdmntInfDtls_OrgnlCdtrSchmeId_Id_PrvtId_Othr_Id}}</Id>   ",
            u"\t\t\t\t\t\t\t\t\t\t\t<SchmeNm> ",
            u"\t\t\t\t\t\t\t\t\t\t\t\t<Prtry>SEPA</Prtry> ",
            u"\t\t\t\t\t\t\t\t\t\t\t</SchmeNm> ",
            u"\t\t\t\t\t\t\t\t\t\t</Othr> ",
            u"\t\t\t\t\t\t\t\t\t</PrvtId> ",
            u"\t\t\t\t\t\t\t\t</Id> ",
            u"\t\t\t\t\t\t\t</OrgnlCdtrSchmeId>",
            u" \t\t\t\t\t\t</AmdmntInfDtls>",
            u"\t\t\t\t\t</MndtRltdInf>",
        })
        + transactionTail();
}

}

template <> const MessageTemplates& templatesOf<MessageVersion::Pain00800102>()
{
    static const MessageTemplates templates { documentTemplate(), paymentBlockTemplate(),
        transactionTemplate(), transactionDom80Template() };
    return templates;
}
