MODULE Blue
  ! ColorChange Config: File=[cc.cfg]
  PROC main()
  ENDPROC
  PROC main1()
  ENDPROC
ENDMODULE