MODULE %Filename%
  ! ColorChange Config: File=[a.cfg]
  PROC main()
    SetTMSignal "doA",1,0.1;
    ! error: doB must follow doA
    SetTMSignal "doErrorReset",1,0.2;
    RoutineCall;
  ENDPROC
  PROC main1()
    SetTMSignal "doC",1,1;
  ERROR
    RETRY;
  ENDPROC
ENDMODULE
